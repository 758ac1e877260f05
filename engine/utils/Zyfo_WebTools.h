// Opening a URL in the system browser, and a fire-and-forget form post.
#pragma once
#include <map>
#include <string>

#include "platform/events.h"

class Zyfo_WebTools {
public:
    using Vars = std::map<std::string, std::string>;

    // Opens url in the system browser, in a new window. Only http and https addresses
    // are opened; anything else, an empty url included, opens nothing (a refusal goes to
    // the debug output only). With a request method ("GET" or "POST") and vars, the vars
    // go along as URL variables.
    static void openPopup(const std::string& url, const std::string& urlRequestMethod = "", const Vars* vars = nullptr);

    // Posts obj's keys and values to url as URL variables and reads the answer as text;
    // the result handlers below log what comes back. The caller learns nothing.
    static void visitSite(const std::string& url, const Vars& obj);

    static void loaderCompleteHandler(rt::Event& e);
    static void httpStatusHandler(rt::Event& e);
    static void securityErrorHandler(rt::Event& e);
    static void ioErrorHandler(rt::Event& e);
};
