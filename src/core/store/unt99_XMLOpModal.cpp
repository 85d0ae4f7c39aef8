/*
 * Implements the node layer. TNodeObj is bound to an element of a shared document; it loads, saves
 * and copies that element and reads or writes its typed attributes and child streams, with TNodeOp
 * doing the field work on any element. TNodeList treats the root's children as numbered records.
 * It keeps a cached vector of them that is rebuilt whenever the bound document, the root element
 * or the document's Generation counter changes. AddItem appends records and, for an element from
 * another document, extends that cache in place.
 */
#include "core/store/unt99_XMLOpModal.h"

namespace {

// A deep copy of element alone in a new document.
TXmlElement CopyToNewDocument(const TXmlElement& element)
{
    // An unbound source copies to an empty reference, which leaves the receiving Node empty.
    if (!element)
        return {};
    // The copy lives in a document of its own, so later changes to the source no longer reach it.
    auto document = NewDocument();
    return {document, document->Doc.append_copy(element.Element)};
}

}  // namespace

bool TNodeObj::SaveToFile(const std::string& path)
{
    // Without an element there is nothing to write, and FileName stays as it was.
    if (!Node)
        return false;
    if (!WriteFileAtomically(path, SaveToXml()))
        return false;
    // FileName changes only after a successful write, so after a failed write Save still targets
    // the old path.
    FileName = path;
    return true;
}

std::string TNodeObj::SaveToXml() { return SerializeElement(Node); }

bool TNodeObj::LoadFromFile(const std::string& path)
{
    TXmlDocumentRef document;
    // A failed read returns before TakeDocument, so Node, FileName and AfterLoad are all left
    // alone.
    if (!LoadDocument(path, document))
        return false;
    TakeDocument(document, path);
    return true;
}

void TNodeObj::TakeDocument(const TXmlDocumentRef& document, const std::string& path)
{
    Node = DocumentElement(document);
    FileName = path;
    AfterLoad();
}

bool TNodeObj::Save()
{
    if (FileName.empty())
        return false;
    return SaveToFile(FileName);
}

bool TNodeObj::LoadFromXml(const std::string& text)
{
    TXmlDocumentRef document;
    if (!ParseUtf8Document(text, document))
        return false;
    Node = DocumentElement(document);
    return true;
}

void TNodeObj::BeforeSave() {}

void TNodeObj::AfterLoad() {}

void TNodeObj::Assign(TNodeObj& source, bool flushSource)
{
    // Running BeforeSave first lets an override bring the source's element up to date before it is
    // copied.
    if (flushSource)
        source.BeforeSave();
    Node = CopyToNewDocument(source.Node);
    AfterLoad();
}

void TNodeObj::Assign(std::unique_ptr<TNodeObj> source, bool flushSource)
{
    if (flushSource)
        source->BeforeSave();
    Node = CopyToNewDocument(source->Node);
    // The source is destroyed only after CopyToNewDocument has read its Node.
    source.reset();
    AfterLoad();
}

std::string TNodeObj::ReadString(std::string_view name, std::string_view defaultValue) const
{
    return TNodeOp::ReadString(Node, name, defaultValue);
}

std::int32_t TNodeObj::ReadInteger(std::string_view name, std::int32_t defaultValue) const
{
    if (!Node.IsElement())
        return defaultValue;
    const std::string_view text = Node.Element.attribute(AttributeName(name).c_str()).value();
    // A missing attribute reads as "", so ReadInteger("BIDX", 7) with no BIDX gives 0, not 7.
    if (text.empty())
        return 0;
    return ParseInteger(text).value_or(defaultValue);
}

double TNodeObj::ReadFloat(std::string_view name, double defaultValue) const
{
    if (!Node.IsElement())
        return defaultValue;
    return ParseFloat(GetAttributeText(Node, name)).value_or(defaultValue);
}

void TNodeObj::WriteString(std::string_view name, std::string_view value)
{
    SetAttributeText(Node, name, value);
}

void TNodeObj::WriteInteger(std::string_view name, std::int32_t value)
{
    SetAttributeText(Node, name, value);
}

void TNodeObj::WriteFloat(std::string_view name, double value) { SetAttributeText(Node, name, value); }

bool TNodeObj::ReadStream(const TXmlElement& element, std::string_view name, std::string& stream) const
{
    return TNodeOp::ReadStream(element, name, stream);
}

bool TNodeObj::WriteStream(const TXmlElement& element, std::string_view name, std::string_view stream)
{
    return TNodeOp::WriteStream(element, name, stream);
}

TNodeList::TNodeList(std::string_view rootName)
    : TNodeObj()
{
    Node = NewElement(rootName);
}

const std::vector<pugi::xml_node>& TNodeList::Children() const
{
    TXmlDocument* document = Node.Document.get();
    // The cache is stale when Node now names another document or root, or when the document's
    // Generation has moved since the cache was built.
    if (CacheDocument != document || CacheRoot != Node.Element ||
        (document && CacheGeneration != document->Generation)) {
        // RootChildren is swapped in, not copied. This empties it, so it serves only one listing,
        // and any later rebuild walks the children.
        ChildCache.clear();
        // Listed as it was read, unless it has changed since.
        if (document && !document->RootChildren.empty() && document->Generation == 0 &&
            Node.Element == document->Doc.document_element())
            ChildCache.swap(document->RootChildren);
        else
            for (pugi::xml_node child : Node.Element.children())
                ChildCache.push_back(child);
        CacheDocument = document;
        CacheRoot = Node.Element;
        CacheGeneration = document ? document->Generation : 0;
    }
    return ChildCache;
}

std::int32_t TNodeList::Count() const
{
    if (!Node)
        return 0;
    return static_cast<std::int32_t>(Children().size());
}

TXmlElement TNodeList::GetNode(std::int32_t index) const
{
    // Negative indexes are rejected before the size_t cast, which would otherwise turn them into
    // huge values.
    if (!Node || index < 0)
        return {};
    const auto& children = Children();
    if (static_cast<std::size_t>(index) >= children.size())
        return {};
    return {Node.Document, children[static_cast<std::size_t>(index)]};
}

std::int32_t TNodeList::AddItem(TNodeObj& record)
{
    // This is compared before the append, because record.Node is re-bound afterwards.
    const bool moveWithin = record.Node.Document == Node.Document;
    // Refreshing the cache first means that a push_back below extends a complete list.
    Children();
    const TXmlElement appended = AppendChild(Node, record.Node);
    if (!appended)
        return -1;
    record.Node = appended;
    // For an element of this same document the cache is not extended by hand; the index comes from
    // Count, which checks the cache again.
    if (moveWithin)
        return Count() - 1;
    // A new element only adds to the end: keep the cache instead of listing every child again.
    ChildCache.push_back(appended.Element);
    // Recording the current Generation marks the extended cache as current, so a Generation change
    // made by the append does not force a rebuild.
    CacheGeneration = Node.Document->Generation;
    return static_cast<std::int32_t>(ChildCache.size()) - 1;
}

std::string TNodeOp::ReadString(
    const TXmlElement& element, std::string_view name, std::string_view defaultValue)
{
    if (!element.IsElement())
        return std::string(defaultValue);
    return GetAttributeText(element, name);
}

bool TNodeOp::ReadStream(const TXmlElement& element, std::string_view name, std::string& stream)
{
    if (!element.IsElement())
        return false;
    TXmlElement child;
    if (FindChildElement(element, name, true, child))
        stream = DecodeElementText(child);
    return true;
}

void TNodeOp::WriteString(const TXmlElement& element, std::string_view name, std::string_view value)
{
    SetAttributeText(element, name, value);
}

bool TNodeOp::WriteStream(const TXmlElement& element, std::string_view name, std::string_view stream)
{
    if (!element.IsElement())
        return false;
    TXmlElement child;
    // An existing child of that name is reused, so repeated writes go to the same child.
    if (!FindChildElement(element, name, true, child))
        child = AddChildElement(element, name);
    if (!child)
        return false;
    EncodeElementText(child, stream);
    return true;
}
