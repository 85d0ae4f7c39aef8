/*
 * Loads, checks, edits and writes XML documents held in pugixml, each document owning the text
 * buffer it was parsed from. Loading reads the file and turns it into UTF-8 by byte order mark or
 * declared encoding. It then cleans the text with MakeXmlText and parses it in place as a
 * fragment. The result is kept only with a single root element and names and attributes a strict
 * reader would take. Elements are handed out as TXmlElement pairs of document and node. Edits
 * upper-case names, clean values with XmlText, raise the document's Generation through Touch, and
 * store binary content as Base64 text.
 */
#include "core/store/unt99_XMLOpModal_Dom.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <iconv.h>

#include "core/store/unt99_XMLOpModal_Chars.h"
#include "core/store/unt99_XMLOpModal_Codec.h"
#include "core/store/unt99_XMLOpModal_File.h"

namespace {

// Nothing when the encoding is unknown or any input is not valid in it.
std::optional<std::string> ConvertStrictly(std::string_view input, const std::string& from)
{
    // Output is returned only when every byte converted: an unknown encoding, a bad sequence or
    // one cut at the end discards what was converted so far.
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string output;
    output.reserve(input.size() * 3 / 2 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::array<char, 8192> buffer;
    bool valid = true;
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer.data(), buffer.size() - outLeft);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            valid = false;
            break;
        }
    }
    iconv_close(cd);
    if (!valid)
        return std::nullopt;
    return output;
}

std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding named by an XML declaration at the start of bytes, upper-cased;
// "" when there is no declaration or it names none.
std::string DeclaredEncoding(std::string_view bytes)
{
    // Only a declaration at the very start counts, e.g. <?xml version="1.0" encoding='gbk'?> gives
    // "GBK"; the first "encoding" inside it is the one read.
    if (bytes.substr(0, 5) != "<?xml")
        return {};
    const auto end = bytes.find("?>");
    if (end == std::string_view::npos)
        return {};
    const std::string_view declaration = bytes.substr(5, end - 5);
    const auto key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return {};
    // Blanks may stand around '=', and the value must be quoted with ' or "; anything else yields
    // "".
    std::size_t i = key + 8;
    while (i < declaration.size() && IsXmlBlank(declaration[i]))
        ++i;
    if (i >= declaration.size() || declaration[i] != '=')
        return {};
    ++i;
    while (i < declaration.size() && IsXmlBlank(declaration[i]))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return {};
    const char quote = declaration[i++];
    const auto close = declaration.find(quote, i);
    if (close == std::string_view::npos)
        return {};
    return UpperAscii(declaration.substr(i, close - i));
}

// The iconv name to read a declared encoding with; "" for UTF-8 itself.
std::string SourceEncoding(const std::string& declared)
{
    // UTF-8 needs no conversion, so "" is returned and the caller keeps the bytes.
    if (declared.empty() || declared == "UTF-8" || declared == "UTF8")
        return {};
    // The declaration was readable as single bytes, so the text is not UTF-16.
    if (declared.rfind("UTF-16", 0) == 0 || declared.rfind("UCS-2", 0) == 0)
        return {};
    // GB2312 lacks characters such as 镕 that files declared so still hold.
    if (declared == "GBK" || declared == "GB2312" || declared == "CP936" || declared == "X-GBK" ||
        declared == "GB_2312-80" || declared == "EUC-CN")
        return "GB18030";
    // Any other name goes to iconv as it stands; one iconv does not know makes ConvertStrictly,
    // and so the load, fail.
    return declared;
}

// Turns bytes in whichever encoding their mark or declaration says into UTF-8
// text, which starts at `start` (past a UTF-8 byte order mark).
bool MakeUtf8(std::string& bytes, std::size_t& start)
{
    const std::string_view view(bytes);
    const auto startsWith = [&](std::string_view prefix) { return view.substr(0, prefix.size()) == prefix; };
    const auto convert = [&](std::size_t skip, const char* from) {
        auto converted = ConvertStrictly(view.substr(skip), from);
        if (!converted)
            return false;
        bytes = std::move(*converted);
        return true;
    };
    using namespace std::string_view_literals;
    start = 0;
    // Marks are checked longest first: the UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark
    // FF FE and must win. Without a mark, a '<' beside a zero byte is read as UTF-16 in that
    // order. These conversions return at once, without reading a declaration; a UTF-8 mark is only
    // skipped via start.
    if (startsWith("\xEF\xBB\xBF"sv))
        start = 3;
    else if (startsWith("\xFF\xFE\x00\x00"sv))
        return convert(4, "UTF-32LE");
    else if (startsWith("\x00\x00\xFE\xFF"sv))
        return convert(4, "UTF-32BE");
    else if (startsWith("\xFF\xFE"sv))
        return convert(2, "UTF-16LE");
    else if (startsWith("\xFE\xFF"sv))
        return convert(2, "UTF-16BE");
    else if (startsWith("<\0"sv))
        return convert(0, "UTF-16LE");
    else if (startsWith("\0<"sv))
        return convert(0, "UTF-16BE");

    // A declared encoding converts from start, past any UTF-8 mark, and start returns to 0 because
    // the converted text has no mark.
    const std::string source = SourceEncoding(DeclaredEncoding(view.substr(start)));
    if (source.empty())
        return true;
    const bool converted = convert(start, source.c_str());
    start = 0;
    return converted;
}

// Exactly one element at the top and no text beside it, the way a well-formed file has it.
bool HasOneRoot(const pugi::xml_document& doc)
{
    // With default options, blank text and comments are not kept, but other text beside the root
    // remains as its own node; so the root must be the first child and the only one.
    const pugi::xml_node first = doc.first_child();
    return first.type() == pugi::node_element && !first.next_sibling();
}

// Attributes that a strict reader refuses and the parser lets through: a name given
// twice (which value is meant?) or a name XML does not allow.
bool HasValidAttributes(pugi::xml_node element)
{
    // Items have a handful of attributes; a file with more is checked all the same, slower.
    constexpr std::size_t cUsual = 16;
    // The first sixteen names go into a fixed array, the rest into more, so a usual element needs
    // no allocation; nameAt reads both as one list.
    std::array<const char*, cUsual> usual;
    std::vector<const char*> more;
    std::size_t count = 0;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        if (!IsXmlName(name))
            return false;
        if (count < cUsual)
            usual[count] = name;
        else
            more.push_back(name);
        ++count;
    }
    const auto nameAt = [&](std::size_t i) { return i < cUsual ? usual[i] : more[i - cUsual]; };
    // Every pair is compared, first characters before strcmp, so most pairs cost one byte test;
    // three attributes make three comparisons.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t k = i + 1; k < count; ++k)
            if (nameAt(i)[0] == nameAt(k)[0] && std::strcmp(nameAt(i), nameAt(k)) == 0)
                return false;
    return true;
}

struct TElementChecker : pugi::xml_tree_walker {
    bool Valid = true;
    // traverse calls this for every descendant but not for the element it starts at; returning
    // false stops the walk at the first invalid element.
    bool for_each(pugi::xml_node& node) override
    {
        Valid = node.type() != pugi::node_element || IsValidElement(node);
        return Valid;
    }
};

// A text split by a comment or processing instruction, which are not kept,
// becomes one text again, as it would be after a save and a load: the items
// of a list stay the same across saves.
void JoinSplitTexts(pugi::xml_node root)
{
    pugi::xml_node child = root.first_child();
    while (child) {
        pugi::xml_node next = child.next_sibling();
        // Only the root's direct children are joined. After a merge child stays put, so three
        // pieces such as a<!--x-->b<?p?>c become the one text "abc".
        if (child.type() == pugi::node_pcdata && next && next.type() == pugi::node_pcdata) {
            child.set_value((std::string(child.value()) + next.value()).c_str());
            root.remove_child(next);
            continue;
        }
        child = next;
    }
}

// Whatever the program hands in, a saved file stays one that any XML reader takes.
std::string XmlText(std::string_view value)
{
    std::string text(value);
    // With repair set, bytes that start no UTF-8 character become U+FFFD and characters XML
    // refuses are dropped, so the result needs no check.
    MakeXmlText(text, true);
    return text;
}

void Touch(const TXmlElement& element)
{
    // An element without a document changes no counter. Generation rises only through the edits
    // that call Touch: AppendChild, RemoveChild and EncodeElementText.
    if (element.Document)
        ++element.Document->Generation;
}

// Collects what pugixml prints into one string, for SerializeElement.
struct TStringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* data, std::size_t size) override
    {
        Text.append(static_cast<const char*>(data), size);
    }
};

// Everywhere checks every element and joins split texts; RootOnly checks only the root's name and
// attributes.
enum class TNameCheck { Everywhere, RootOnly };

bool ParseUtf8Checked(std::string text, TXmlDocumentRef& document, std::size_t start, TNameCheck check)
{
    auto parsed = NewDocument();
    // The text moves into the new document before parsing, because an in-place parse leaves the
    // nodes pointing into Buffer; one TXmlDocument holds both, so the buffer lives as long as the
    // nodes.
    parsed->Buffer = std::move(text);
    if (start > parsed->Buffer.size())
        return false;
    // Bytes that are not UTF-8 and references to characters XML does not allow make the
    // file unreadable; stray control bytes (a DOS end mark, the zeros of a cut write)
    // are left out.
    if (!MakeXmlText(parsed->Buffer, false, start) ||
        !HasOnlyXmlCharacterReferences(std::string_view(parsed->Buffer).substr(start)))
        return false;
    // Parsed in place: the document keeps its buffer. As a fragment, so that text
    // beside the root element shows and can be refused.
    const pugi::xml_parse_result result = parsed->Doc.load_buffer_inplace(parsed->Buffer.data() + start,
        parsed->Buffer.size() - start, pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (result.status != pugi::status_ok || !HasOneRoot(parsed->Doc))
        return false;
    const pugi::xml_node root = parsed->Doc.document_element();
    if (check == TNameCheck::RootOnly) {
        if (!IsValidElement(root))
            return false;
    } else {
        if (!HasValidElements(root))
            return false;
        JoinSplitTexts(root);
    }
    // The caller's document is replaced only on success; every failure above leaves it as it was.
    document = std::move(parsed);
    return true;
}

bool ParseChecked(std::string bytes, TXmlDocumentRef& document, TNameCheck check)
{
    std::size_t start = 0;
    // MakeUtf8 may replace bytes with converted text, and sets start past a UTF-8 byte order mark.
    if (!MakeUtf8(bytes, start))
        return false;
    return ParseUtf8Checked(std::move(bytes), document, start, check);
}

}  // namespace

bool IsValidElement(pugi::xml_node element)
{
    // The element's own name and each of its attribute names must be XML names, with no attribute
    // name given twice.
    return IsXmlName(element.name()) && HasValidAttributes(element);
}

// Saved, the names a strict reader wants stay so.
bool HasValidElements(pugi::xml_node element)
{
    TElementChecker checker;
    // The element itself is checked first because the traversal starts below it.
    return IsValidElement(element) && element.traverse(checker) && checker.Valid;
}

TXmlDocumentRef NewDocument() { return std::make_shared<TXmlDocument>(); }

std::uintmax_t LargestDataFile(const std::string& path)
{
    // For a path without '/', npos + 1 wraps to 0 and the whole path is the name. Lower-casing
    // lets "/data/SENS.DAT" get the sentence-file bound.
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "sens.dat" ? cLargestSentenceFile : cLargestDataFile;
}

bool LoadDocument(const std::string& path, TXmlDocumentRef& document)
{
    auto bytes = ReadWholeFile(path, LargestDataFile(path));
    if (!bytes)
        return false;
    return ParseDocument(std::move(*bytes), document);
}

bool ParseDocument(std::string bytes, TXmlDocumentRef& document)
{
    return ParseChecked(std::move(bytes), document, TNameCheck::Everywhere);
}

bool ParseRecordDocument(std::string bytes, TXmlDocumentRef& document)
{
    return ParseChecked(std::move(bytes), document, TNameCheck::RootOnly);
}

bool ParseUtf8Document(std::string text, TXmlDocumentRef& document, std::size_t start)
{
    return ParseUtf8Checked(std::move(text), document, start, TNameCheck::Everywhere);
}

void ListRootChildren(TXmlDocument& document)
{
    // Cleared first, so a repeated call rebuilds the list instead of adding to it; the nodes are
    // kept in document order.
    document.RootChildren.clear();
    for (pugi::xml_node child : document.Doc.document_element().children())
        document.RootChildren.push_back(child);
}

TXmlElement DocumentElement(const TXmlDocumentRef& document)
{
    if (!document)
        return {};
    return {document, document->Doc.document_element()};
}

TXmlElement NewElement(std::string_view name, std::string_view text)
{
    // Each new element starts in a document of its own, from which AppendChild copies it. The name
    // is upper-cased, and empty text adds no text node.
    auto document = NewDocument();
    pugi::xml_node element = document->Doc.append_child(UpperCaseName(name).c_str());
    if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(XmlText(text).c_str());
    return {document, element};
}

TXmlElement AddChildElement(const TXmlElement& parent, std::string_view name, std::string_view text)
{
    // The name goes through AttributeName, so braces become underscores as well as letters
    // upper-cased; the element is built in its own document and then copied in.
    return AppendChild(parent, NewElement(AttributeName(name), text));
}

bool FindChildElement(const TXmlElement& parent, std::string_view name, bool upperCase, TXmlElement& found)
{
    if (!parent.IsElement())
        return false;
    // Only the first child of that exact name is found; with upperCase false the name is matched
    // as given, so "note" does not find NOTE.
    const std::string wanted = upperCase ? UpperCaseName(name) : std::string(name);
    const pugi::xml_node child = parent.Element.child(wanted.c_str());
    if (!child)
        return false;
    found = {parent.Document, child};
    return true;
}

TXmlElement AppendChild(const TXmlElement& parent, const TXmlElement& child)
{
    if (!parent.IsElement() || !child)
        return {};
    pugi::xml_node target = parent.Element;
    // Within one document the node moves, leaving its old place; from another document it is
    // copied and the source stays as it was. pugixml refuses some moves, such as into the node's
    // own subtree, and the result is then empty.
    const pugi::xml_node appended = parent.Document == child.Document ? target.append_move(child.Element)
                                                                      : target.append_copy(child.Element);
    if (!appended)
        return {};
    Touch(parent);
    return {parent.Document, appended};
}

void RemoveChild(const TXmlElement& parent, const TXmlElement& child)
{
    if (!parent.IsElement() || !child)
        return;
    pugi::xml_node target = parent.Element;
    // Only a direct child is removed; Touch runs either way.
    target.remove_child(child.Element);
    Touch(parent);
}

std::string UpperCaseName(std::string_view name) { return UpperAscii(name); }

std::string AttributeName(std::string_view name)
{
    // E.g. "note{1}" becomes "NOTE_1_"; reads and writes both go through this, so they name the
    // same attribute.
    std::string normalised = UpperAscii(name);
    for (char& c : normalised)
        if (c == '{' || c == '}')
            c = '_';
    return normalised;
}

std::string GetAttributeText(const TXmlElement& element, std::string_view name)
{
    // A missing attribute or a non-element gives "", which is what pugixml returns for an empty
    // attribute.
    return element.Element.attribute(AttributeName(name).c_str()).value();
}

bool HasAttribute(const TXmlElement& element, std::string_view name)
{
    return element.IsElement() && element.Element.attribute(AttributeName(name).c_str());
}

bool SetAttributeText(const TXmlElement& element, std::string_view name, std::string_view value)
{
    if (!element.IsElement())
        return false;
    const std::string key = AttributeName(name);
    pugi::xml_node target = element.Element;
    pugi::xml_attribute attribute = target.attribute(key.c_str());
    // An existing attribute is overwritten, so setting never adds a second attribute of one name.
    if (!attribute)
        attribute = target.append_attribute(key.c_str());
    return attribute.set_value(XmlText(value).c_str());
}

bool SetAttributeText(const TXmlElement& element, std::string_view name, const char* value)
{
    return SetAttributeText(element, name, std::string_view(value));
}

bool SetAttributeText(const TXmlElement& element, std::string_view name, std::int32_t value)
{
    // Numbers are written in the forms the readers accept: -7 as "-7", and through FormatFloat
    // below 2.5 as "2.5".
    return SetAttributeText(element, name, std::string_view(FormatInteger(value)));
}

bool SetAttributeText(const TXmlElement& element, std::string_view name, double value)
{
    return SetAttributeText(element, name, std::string_view(FormatFloat(value)));
}

void EncodeElementText(const TXmlElement& element, std::string_view bytes)
{
    if (!element.IsElement())
        return;
    pugi::xml_node target = element.Element;
    // All children go first. Empty bytes leave the element empty, which decodes back as empty. The
    // CR LF after the line is skipped when decoding because it lies outside the alphabet, so "Ma"
    // is stored as "TWE=\r\n".
    target.remove_children();
    if (!bytes.empty()) {
        std::string text = Base64Encode(bytes);
        text += "\r\n";
        target.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    Touch(element);
}

std::string DecodeElementText(const TXmlElement& element)
{
    if (!element)
        return {};
    const pugi::xml_node only = element.Element.first_child();
    if (!only)
        return {};
    // The usual case, one text child, decodes it directly without gathering a copy.
    if (!only.next_sibling() && only.type() == pugi::node_pcdata)
        return Base64Decode(only.value());
    std::string text;
    // Every text below the element, in document order, without recursion.
    const pugi::xml_node top = element.Element;
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        // The walk descends first; at a node with no children it climbs until an ancestor has a
        // next sibling, and stops on reaching top, so only the element's subtree is read.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != top && !node.next_sibling())
            node = node.parent();
        if (!node || node == top)
            break;
        node = node.next_sibling();
    }
    return Base64Decode(text);
}

const char* ParsedElementText(const TXmlElement& element)
{
    if (!element.IsElement())
        return nullptr;
    const pugi::xml_node only = element.Element.first_child();
    if (!only || only.next_sibling() || only.type() != pugi::node_pcdata)
        return nullptr;
    // Text is returned only when it lies inside the parse buffer. Text elsewhere gives nullptr.
    // The pointer stays valid while the document and its buffer do.
    const char* text = only.value();
    const std::string& buffer = element.Document->Buffer;
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    const auto first = reinterpret_cast<std::uintptr_t>(buffer.data());
    if (address < first || address >= first + buffer.size())
        return nullptr;
    return text;
}

std::string SerializeElement(const TXmlElement& element)
{
    TStringWriter writer;
    // An empty element gives ""; format_raw adds no indentation or line breaks, so the text is
    // exactly the element and its content.
    if (element)
        element.Element.print(
            writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.Text;
}
