/*
 * Reads XML property lists into trees of Dictionary, Array and String, and writes such trees back
 * as XML. On reading, readDocument checks the frame and readValue descends through the containers;
 * a fault is thrown as ParseFailure, which parseQuietly turns into null and a reason. Scalars
 * become String whatever their element, so numbers, dates and booleans that were read are written
 * back as string elements. Reader and writer allow the same depth of nesting.
 */
#include "engine/Plist.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"

#include <pugixml.hpp>

#include <cstring>

namespace engine {

namespace {

// Deeper trees are refused so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 256;

constexpr char kDoctype[] =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// Carries the message from any depth of the recursion to parseQuietly, so the read functions need
// no error results.
struct ParseFailure {
    std::string reason;
};

// These are the four characters XML itself counts as white space; the result does not depend on
// the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    // Text of nothing but white space leaves begin equal to end and gives an empty string.
    return text.substr(begin, end - begin);
}

std::string withoutSpaces(const std::string& text)
{
    std::string result;
    for (char c : text)
        if (!isSpace(c)) result += c;
    return result;
}

bool isTextNode(const pugi::xml_node& node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Text of a scalar element: its text and CDATA pieces joined; comments are skipped.
std::string scalarText(const pugi::xml_node& element)
{
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        // Skipping a nested element would silently lose its content, so it is refused.
        if (child.type() == pugi::node_element)
            throw ParseFailure{std::string("unexpected <") + child.name() + "> inside <" + element.name() + ">"};
        if (isTextNode(child)) text += child.value();
    }
    return text;
}

// Element children of a container; stray text is an error.
std::vector<pugi::xml_node> elementChildren(const pugi::xml_node& element)
{
    std::vector<pugi::xml_node> children;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element)
            children.push_back(child);
        else if (isTextNode(child) && !trimmed(child.value()).empty())
            throw ParseFailure{std::string("stray text inside <") + element.name() + ">"};
    }
    return children;
}

// Declared ahead because containers and their values read each other recursively.
Ref* readValue(const pugi::xml_node& element, int depth);

Dictionary* readDictionary(const pugi::xml_node& element, int depth)
{
    Dictionary* dictionary = Dictionary::create();
    const std::vector<pugi::xml_node> children = elementChildren(element);
    // Keys and values alternate, hence the step of two: with key, string, key the second round
    // finds a key at index 2 and nothing after it, and fails.
    for (std::size_t i = 0; i < children.size(); i += 2) {
        if (std::strcmp(children[i].name(), "key") != 0)
            throw ParseFailure{std::string("<") + children[i].name() + "> where a <key> was expected in <dict>"};
        if (i + 1 == children.size())
            throw ParseFailure{"<key>" + scalarText(children[i]) + "</key> has no value"};
        // Duplicate keys are not checked here; what a repeated one does is up to setObject.
        dictionary->setObject(readValue(children[i + 1], depth + 1), scalarText(children[i]));
    }
    return dictionary;
}

Array* readArray(const pugi::xml_node& element, int depth)
{
    Array* array = Array::create();
    for (const pugi::xml_node& child : elementChildren(element)) array->addObject(readValue(child, depth + 1));
    return array;
}

Ref* readValue(const pugi::xml_node& element, int depth)
{
    // The root value has depth 1, so 256 levels pass and the 257th is refused before it is read.
    if (depth > kMaxDepth) throw ParseFailure{"nesting deeper than " + std::to_string(kMaxDepth) + " levels"};
    const std::string name = element.name();
    if (name == "dict") return readDictionary(element, depth);
    if (name == "array") return readArray(element, depth);
    // White space is part of a string's value and stays; the scalars below have it trimmed.
    if (name == "string") return String::create(scalarText(element));
    // The text is not checked against its element, so letters inside an integer pass through
    // unchanged.
    if (name == "integer" || name == "real" || name == "date") return String::create(trimmed(scalarText(element)));
    // The base64 text stays encoded; white space goes because such data is commonly wrapped over
    // several lines.
    if (name == "data") return String::create(withoutSpaces(scalarText(element)));
    if (name == "true" || name == "false") {
        scalarText(element); // refuses nested elements
        return String::create(name == "true" ? "1" : "0");
    }
    throw ParseFailure{"unknown element <" + name + ">"};
}

Ref* readDocument(const std::string& text)
{
    // Caught ahead of the XML parser to give a clearer reason than a syntax error. Text shorter
    // than six bytes simply compares as different.
    if (text.compare(0, 6, "bplist") == 0)
        throw ParseFailure{"binary plist not supported; re-export it as XML"};
    pugi::xml_document document;
    // The single white space option keeps blank text that is an element's sole child, so a string
    // holding one space survives, while indentation between elements is dropped.
    const pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!result)
        throw ParseFailure{std::string("malformed XML at byte ") + std::to_string(result.offset) + ": " +
                           result.description()};
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") != 0)
        throw ParseFailure{std::string("root element is <") + root.name() + ">, not <plist>"};
    const std::vector<pugi::xml_node> values = elementChildren(root);
    // Both an empty plist element and one with several values are refused, so front() below has an
    // element to return.
    if (values.size() != 1)
        throw ParseFailure{"<plist> holds " + std::to_string(values.size()) + " values instead of one"};
    return readValue(values.front(), 1);
}

// Null and the reason when the text is not a plist we read.
Ref* parseQuietly(const std::string& text, std::string* reason)
{
    try {
        return readDocument(text);
    } catch (const ParseFailure& failure) {
        *reason = failure.reason;
    } catch (const std::bad_alloc&) {
        *reason = "out of memory";
    }
    return nullptr;
}

Ref* parseFile(const std::string& filename)
{
    bool ok = false;
    const std::string text = FileUtils::getInstance().getStringFromFile(filename, &ok);
    if (!ok) {
        // A file that cannot be read is a warning, while one that is read but malformed is logged
        // as an error below.
        logAt(LogLevel::kWarning, "plist %s: cannot read the file", filename.c_str());
        return nullptr;
    }
    std::string reason;
    Ref* root = parseQuietly(text, &reason);
    if (!root) logAt(LogLevel::kError, "plist %s: %s", filename.c_str(), reason.c_str());
    return root;
}

// Narrows the root of a file to the container the caller expects. Null covers an unreadable file,
// malformed content and a root of another type, each of them logged; kind just completes the
// message.
template <typename Container>
Container* containerFromFile(const std::string& filename, const char* kind)
{
    Ref* root = parseFile(filename);
    if (!root) return nullptr;
    auto* container = dynamic_cast<Container*>(root);
    if (!container) logAt(LogLevel::kError, "plist %s: the root is not %s", filename.c_str(), kind);
    return container;
}

// Quotes are left alone, as the text goes between tags and not into attributes. A carriage return
// is written as a numeric reference with code 13, and the unsigned comparison lets UTF-8 bytes
// from 0x80 up through unchanged.
void appendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            // Readers fold a raw CR into LF and may drop other control characters.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
                out += "&#" + std::to_string(static_cast<int>(c)) + ";";
            else
                out += c;
        }
    }
}

void appendElement(std::string& out, int depth, const char* name, const std::string& text)
{
    out.append(static_cast<std::size_t>(depth), '\t');
    out += std::string("<") + name + ">";
    // No line break or indentation goes around the text, because the reader would take it as part
    // of a string.
    appendEscaped(out, text);
    out += std::string("</") + name + ">\n";
}

bool appendValue(std::string& out, const Ref* value, int depth);

// Arrays and dictionaries share the tags, indentation and short empty form, and supply their items
// through the callback. When that returns false, the output is left without its closing tag, and
// serializePlist throws the partial text away.
template <typename Container, typename WriteItems>
bool appendContainer(std::string& out, const Container& container, const char* name, int depth,
                     WriteItems writeItems)
{
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    if (container.count() == 0) {
        out += indent + "<" + name + "/>\n";
        return true;
    }
    out += indent + "<" + name + ">\n";
    if (!writeItems()) return false;
    out += indent + "</" + name + ">\n";
    return true;
}

// `depth` counts from 0 at the root, so the limit matches the reader's.
bool appendValue(std::string& out, const Ref* value, int depth)
{
    // Depth 255 is the last one accepted, which makes 256 levels counted from 0.
    if (depth >= kMaxDepth) return false;
    // A null value fails this cast and the two below, so a null root or item makes the whole write
    // fail.
    if (const auto* text = dynamic_cast<const String*>(value)) {
        appendElement(out, depth, "string", text->getString());
        return true;
    }
    if (const auto* array = dynamic_cast<const Array*>(value)) {
        return appendContainer(out, *array, "array", depth, [&] {
            for (const auto& item : *array)
                if (!appendValue(out, item.get(), depth + 1)) return false;
            return true;
        });
    }
    if (const auto* dictionary = dynamic_cast<const Dictionary*>(value)) {
        return appendContainer(out, *dictionary, "dict", depth, [&] {
            for (const auto& [key, item] : *dictionary) {
                // Each key goes directly before its value, the pairing that readDictionary depends
                // on.
                appendElement(out, depth + 1, "key", key);
                if (!appendValue(out, item.get(), depth + 1)) return false;
            }
            return true;
        });
    }
    return false;
}

} // namespace

Ref* parsePlist(const std::string& xml, std::string* error)
{
    std::string reason;
    Ref* root = parseQuietly(xml, &reason);
    if (!root) logAt(LogLevel::kError, "plist: %s", reason.c_str());
    // The reason is empty after success, so a message left in the caller's string by an earlier
    // call is cleared.
    if (error) *error = reason;
    return root;
}

Dictionary* dictionaryFromPlistFile(const std::string& filename)
{
    return containerFromFile<Dictionary>(filename, "a dictionary");
}

Array* arrayFromPlistFile(const std::string& filename) { return containerFromFile<Array>(filename, "an array"); }

std::string serializePlist(const Ref* root)
{
    std::string out = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE ") + kDoctype +
                      ">\n<plist version=\"1.0\">\n";
    // One value that cannot be written discards the whole text. The empty result marks failure
    // clearly, since a successful one holds at least the header.
    if (!appendValue(out, root, 0)) {
        logAt(LogLevel::kError, "plist: cannot write a tree holding a non-container value or nested too deep");
        return {};
    }
    return out + "</plist>\n";
}

} // namespace engine
