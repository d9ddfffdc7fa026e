// Products: the list walk, activation, renaming, copies, deletion and the
// transfer of product files.

#include "vqs510comm.h"

#include "ListWalk.h"
#include "VqsLink.h"
#include "VqsResultCodes.h"
#include "VqsTuning.h"

#include <QFile>
#include <QSaveFile>

using namespace vqs;
using sensorwire::AsInt;
using sensorwire::AsString;
using sensorwire::Member;

namespace {

// The same 4 MiB limit bounds a file read for upload and the bytes accepted from a download.
constexpr qint64 kMaxProductFileBytes = 4 * 1024 * 1024;
// Upper bound on the products array of a GetProductList answer.
constexpr int kMaxProducts = 1024;

// The product walk lives from GetProductList until ProductListFreeMem.
ListWalk& Products()
{
    static ListWalk walk;
    return walk;
}

std::string Text(const char* text)
{
    return sensorwire::TextOf(text, 256);
}

// Paths come in the local file-name encoding.
QString FilePath(const char* path)
{
    return QFile::decodeName(path);
}

} // namespace

int GetProductList(int* activeSlot)
{
    if (!activeSlot)
        return kInvalidArgument;
    // The call lock covers both the call and the Load, so walk steps on other threads never see a
    // list half replaced; CallAndRead can take the recursive lock again.
    auto lock = VqsLink::Instance().Lock();
    std::vector<ListEntry> entries;
    const int code = CallAndRead("GetProductList", Params(), [&](const XmlRpcValue& value) {
        // activeSlot is written only after every entry was read, so a malformed answer leaves it
        // unchanged.
        const int active = AsInt(Member(value, "active"));
        const XmlRpcValue& products = Member(value, "products");
        const int count = sensorwire::ArraySize(products);
        // More than kMaxProducts entries become kMalformedReply and keep the previous list.
        if (count > kMaxProducts)
            throw XmlRpc::XmlRpcException("too many products", kMalformedReply);
        for (int i = 0; i < count; ++i) {
            const XmlRpcValue& product = sensorwire::Element(products, i);
            entries.push_back(ListEntry{AsString(Member(product, "name")), AsInt(Member(product, "slot"))});
        }
        *activeSlot = active;
    });
    // Only success or a sensor state replaces the walk; any other code keeps the previous list.
    if (code == 0 || IsSensorStateCode(code))
        Products().Load(std::move(entries));
    return code;
}

// Each walk step takes the call lock so that it cannot run while GetProductList reloads the walk.
int ProductListGetSize(int* count)
{
    auto lock = VqsLink::Instance().Lock();
    return Products().Size(count);
}

int ProductListGetCurrentData(char* name, int* slot)
{
    auto lock = VqsLink::Instance().Lock();
    return Products().Current(name, 256, slot);
}

int ProductListNextProduct()
{
    auto lock = VqsLink::Instance().Lock();
    return Products().Next();
}

int ProductListFreeMem()
{
    auto lock = VqsLink::Instance().Lock();
    return Products().Free();
}

int GetActiveProduct(int* number, char* name)
{
    if (!number || !name)
        return kInvalidArgument;
    return CallAndRead("GetActiveProduct", Params(), [&](const XmlRpcValue& value) {
        // Both members are read before either output is written, so a malformed answer leaves
        // number and name unchanged.
        const int active = AsInt(Member(value, "number"));
        const std::string text = AsString(Member(value, "name"));
        *number = active;
        sensorwire::CopyText(name, 128, text);
    });
}

int SetProduct(int slot, const char* name)
{
    if (!name)
        return kInvalidArgument;
    return CallOnly("SetProduct", Params(slot, Text(name)));
}

int RenamePrduct(int slot, const char* name, const char* newName)
{
    if (!name || !newName)
        return kInvalidArgument;
    return CallOnly("RenamePrduct", Params(slot, Text(name), Text(newName)));
}

int CopyProduct(int slot, const char* name, int targetSlot, const char* newName)
{
    if (!name || !newName)
        return kInvalidArgument;
    return CallOnly("CopyProduct", Params(slot, Text(name), targetSlot, Text(newName)));
}

int DeleteProduct(int slot, const char* name)
{
    if (!name)
        return kInvalidArgument;
    return CallOnly("DeleteProduct", Params(slot, Text(name)));
}

int UploadProduct(const char* name, int slot, const char* file)
{
    if (!name || !file)
        return kInvalidArgument;
    auto lock = VqsLink::Instance().Lock();
    QFile source(FilePath(file));
    // A file that cannot be opened or is above 4 MiB returns kFileError before anything is sent.
    if (!source.open(QIODevice::ReadOnly) || source.size() > kMaxProductFileBytes)
        return kFileError;
    const QByteArray bytes = source.readAll();
    // A short read, with fewer bytes than the file size, is also kFileError.
    if (bytes.size() != source.size())
        return kFileError;
    const std::vector<char> content(bytes.begin(), bytes.end());
    // Any value in the answer is ignored; only the code counts, and the call runs under the longer
    // transfer limit.
    return CallAndRead(
        "UploadProduct", Params(Text(name), slot, sensorwire::FromBytes(content)), [](const XmlRpcValue&) {},
        TransferTimeoutMs());
}

int DownloadProduct(const char* name, int slot, const char* file)
{
    if (!name || !file)
        return kInvalidArgument;
    auto lock = VqsLink::Instance().Lock();
    std::vector<char> content;
    const int code = CallAndRead(
        "DownloadProduct", Params(Text(name), slot),
        [&](const XmlRpcValue& value) { content = sensorwire::ToBytes(value); }, TransferTimeoutMs());
    // An error returns before the file is touched; a sensor state still writes the file and is
    // returned at the end.
    if (code != 0 && !IsSensorStateCode(code))
        return code;
    // An empty answer, or one over 4 MiB, gives kMalformedReply without creating the file.
    if (content.empty() || static_cast<qint64>(content.size()) > kMaxProductFileBytes)
        return kMalformedReply;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile target(FilePath(file));
    if (!target.open(QIODevice::WriteOnly)
        || target.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size())
        || !target.commit())
        return kFileError;
    return code;
}
