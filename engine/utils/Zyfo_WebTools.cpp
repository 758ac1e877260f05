/*
 * Opens addresses in the browser and sends form posts whose outcome is only logged. A post's
 * loader sits in a shared set from just before loading until its completion or error event,
 * because the caller gets no handle that could keep it alive. The event handlers turn each outcome
 * into a text for the debug console and the trace output, and the final ones then schedule the
 * loader's removal.
 */
#include "engine/utils/Zyfo_WebTools.h"

#include <memory>
#include <set>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "platform/browser.h"
#include "platform/net.h"
#include "platform/runtime.h"

namespace {
// The posts of visitSite still waiting for their answer.
std::set<std::shared_ptr<rt::URLLoader>>& pendingPosts() {
    // Created at first use and never deleted, so the set stays valid even while other static
    // objects are being destroyed at exit.
    static auto* posts = new std::set<std::shared_ptr<rt::URLLoader>>();
    return *posts;
}

// Lets a finished post go, after the event that finished it has been delivered.
void release(rt::EventDispatcher* target) {
    // Erasing at once could destroy the loader while it is still dispatching to its listeners, so
    // the removal is posted. The pointer is only compared, never dereferenced; if the post has
    // already gone, the loop finds no match and nothing happens.
    rt::Runtime::instance().post([target] {
        auto& posts = pendingPosts();
        for (auto it = posts.begin(); it != posts.end(); ++it) {
            if (it->get() == target) {
                posts.erase(it);
                return;
            }
        }
    });
}

std::string eventText(const rt::Event& e) {
    if (auto* s = dynamic_cast<const rt::HTTPStatusEvent*>(&e))
        return "[HTTPStatusEvent type=\"" + e.type() + "\" status=" + std::to_string(s->status) + "]";
    // Any error type other than SECURITY_ERROR is labelled IOErrorEvent.
    if (auto* err = dynamic_cast<const rt::ErrorEvent*>(&e)) {
        const char* kind = e.type() == rt::ErrorEvent::SECURITY_ERROR ? "SecurityErrorEvent" : "IOErrorEvent";
        return std::string("[") + kind + " type=\"" + e.type() + "\" text=\"" + err->text +
               "\" errorID=" + std::to_string(err->errorID) + "]";
    }
    return "[Event type=\"" + e.type() + "\"]";
}

void logLine(const std::string& origin) {
    Zyfo_Console::getInstance()->addLog(origin, "", Zyfo_ConsoleMessageTypes::LOG);
}

rt::URLVariables variables(const Zyfo_WebTools::Vars& vars) { return {vars.begin(), vars.end()}; }
}  // namespace

void Zyfo_WebTools::openPopup(const std::string& url, const std::string& urlRequestMethod, const Vars* vars) {
    if (url.empty()) return;
    rt::URLRequest request(url);
    // Both a method and vars are needed; with only one of them the request keeps its defaults. The
    // comparison is exact, so "post" in lower case gives GET.
    if (!urlRequestMethod.empty() && vars) {
        request.method = urlRequestMethod == "POST" ? rt::URLRequest::Method::POST : rt::URLRequest::Method::GET;
        request.variables = variables(*vars);
    }
    // The browser opens http and https addresses only; a refusal goes to the debug output.
    rt::openURL(request);
}

void Zyfo_WebTools::visitSite(const std::string& url, const Vars& obj) {
    auto loader = std::make_shared<rt::URLLoader>();
    loader->dataFormat = rt::URLLoader::DataFormat::TEXT;
    const void* key = loader.get();
    // The listeners capture nothing. Capturing the shared pointer would make the loader own itself
    // through its own listeners, and erasing it from the set would no longer free it.
    loader->addEventListener(rt::Event::COMPLETE, key, [](rt::Event& e) {
        loaderCompleteHandler(e);
        release(e.currentTarget());
    });
    // A status does not end the post, so this listener leaves the loader in the set for the
    // completion or error event.
    loader->addEventListener(rt::HTTPStatusEvent::HTTP_STATUS, key, [](rt::Event& e) { httpStatusHandler(e); });
    loader->addEventListener(rt::ErrorEvent::SECURITY_ERROR, key, [](rt::Event& e) {
        securityErrorHandler(e);
        release(e.currentTarget());
    });
    loader->addEventListener(rt::ErrorEvent::IO_ERROR, key, [](rt::Event& e) {
        ioErrorHandler(e);
        release(e.currentTarget());
    });
    rt::URLRequest request(url);
    request.method = rt::URLRequest::Method::POST;
    request.variables = variables(obj);
    // Stored before load, so an event raised during that call already finds the loader in the set.
    pendingPosts().insert(loader);
    loader->load(request);
}

void Zyfo_WebTools::loaderCompleteHandler(rt::Event& e) {
    auto* loader = dynamic_cast<rt::URLLoader*>(e.target());
    const std::string text = "**++ responseVars: " + (loader ? loader->data() : std::string());
    logLine(text);
    rt::trace(text);
}

void Zyfo_WebTools::httpStatusHandler(rt::Event& e) {
    logLine("**++ httpStatusHandler: " + eventText(e));
    rt::trace("**++ httpStatusHandler:" + eventText(e));
}

void Zyfo_WebTools::securityErrorHandler(rt::Event& e) {
    logLine("**++ securityErrorHandler: " + eventText(e));
    rt::trace("**++ securityErrorHandler:" + eventText(e));
}

void Zyfo_WebTools::ioErrorHandler(rt::Event& e) {
    const std::string text = "**++ ioErrorHandler: " + eventText(e);
    logLine(text);
    rt::trace(text);
}
