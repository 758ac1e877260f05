// Reading XML that comes from outside the program (the remote ad lists): a strict
// document test and the number reading of attribute texts.
#pragma once
#include <optional>
#include <string>

#include <pugixml.hpp>

class Zyfo_XMLTools {
public:
    Zyfo_XMLTools() = delete;

    // Parses text into doc. False, with doc left empty, when the text does not parse: a
    // syntax error, more than one root element, text beside the root element, or markup
    // without any element (a lone comment). A text with no markup at all (the empty text
    // included) parses as a document without a root: doc is empty and the answer is true.
    static bool parseDocument(const std::string& text, pugi::xml_document& doc);

    // The root element of a document, or the node itself when it is an element; a null
    // node for an empty document.
    static pugi::xml_node rootOf(const pugi::xml_node& node);

    // A number as a script would read a text: blanks around it are ignored, the empty
    // text is 0, "0x" or "0X" introduces hexadecimal digits, otherwise a decimal number
    // with an optional sign, fraction and exponent. None for anything else.
    static std::optional<double> readNumber(const std::string& text);
};
