/*
 * Parses XML strictly and reads numbers from text without throwing. A document passes two stages,
 * the pugixml parse and then a check of its top-level nodes, and every refusal leaves the document
 * empty. Callers can then take the root element through rootOf and convert its attribute texts
 * with readNumber.
 */
#include "engine/utils/Zyfo_XMLTools.h"

#include <cctype>
#include <cstdlib>

bool Zyfo_XMLTools::parseDocument(const std::string& text, pugi::xml_document& doc) {
    doc.reset();
    // pugixml drops text beside the root and takes several roots; a fragment parse keeps
    // both so they can be refused here.
    const auto result = doc.load_buffer(text.data(), text.size(),
                                        pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration);
    if (!result) {
        doc.reset();
        return false;
    }
    // Only top-level nodes are counted: "<a/><b/>" gives two elements and is refused, while text
    // inside the root does not matter.
    int elements = 0;
    bool strayText = false;
    for (const auto& child : doc.children()) {
        if (child.type() == pugi::node_element) ++elements;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) strayText = true;
    }
    const bool markup = text.find('<') != std::string::npos;
    // This must come before the element count, which would refuse a text without markup for having
    // no element.
    if (!markup) {
        doc.reset();
        return true;
    }
    if (elements != 1 || strayText) {
        doc.reset();
        return false;
    }
    return true;
}

pugi::xml_node Zyfo_XMLTools::rootOf(const pugi::xml_node& node) {
    if (node.type() == pugi::node_document) {
        for (const auto& child : node.children())
            if (child.type() == pugi::node_element) return child;
        return {};
    }
    if (node.type() == pugi::node_element) return node;
    return {};
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

std::optional<double> Zyfo_XMLTools::readNumber(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    const std::string s = text.substr(begin, end - begin);
    if (s.empty()) return 0.0;
    // A bare "0x" fails the length test and is refused by the decimal character check. "0x1F"
    // gives 1 * 16 + 15 = 31; summing in a double means long inputs lose precision instead of
    // wrapping.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double value = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return std::nullopt;
            value = value * 16 + digit;
        }
        return value;
    }
    // Only the characters of a decimal number: strtod alone would take "inf", "nan" and
    // hexadecimal fractions too.
    bool digit = false;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return std::nullopt;
    }
    // Refuses texts such as "+." or "e" that pass the character check without a digit.
    if (!digit) return std::nullopt;
    char* stop = nullptr;
    const double value = std::strtod(s.c_str(), &stop);
    // strtod stops at the first character it cannot use, so "1-2" ends after the 1 and is refused
    // here.
    if (stop != s.c_str() + s.size()) return std::nullopt;
    return value;
}
