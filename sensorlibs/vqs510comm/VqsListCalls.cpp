// The compatibility lists, walked like the product list.

#include "vqs510comm.h"

#include "ListWalk.h"
#include "VqsLink.h"
#include "VqsResultCodes.h"

using namespace vqs;

namespace {

// Upper bound handed to ToTexts for each compatibility list answer.
constexpr int kMaxListEntries = 1024;

// The walk lives from the Get...List call that loads it to the FreeMem call that ends it; each
// list has its own walk, so walking one leaves the other alone.
ListWalk& SensorTypes()
{
    static ListWalk walk;
    return walk;
}

ListWalk& SDVersions()
{
    static ListWalk walk;
    return walk;
}

int LoadList(const char* function, ListWalk& walk)
{
    // The call lock covers both the call and the Load, so a walk step on another thread never sees
    // a list half replaced; CallAndRead can take the recursive lock again.
    auto lock = VqsLink::Instance().Lock();
    std::vector<ListEntry> entries;
    // These lists carry no slot, so every entry gets slot 0.
    const int code = CallAndRead(function, Params(), [&](const XmlRpcValue& value) {
        for (const std::string& text : sensorwire::ToTexts(value, kMaxListEntries))
            entries.push_back(ListEntry{text, 0});
    });
    // Any other code, kMalformedReply included, keeps the previous list in the walk.
    if (code == 0 || IsSensorStateCode(code))
        walk.Load(std::move(entries));
    return code;
}

// Runs one walk step under the call lock and returns its code.
template <typename Step>
int Locked(Step step)
{
    auto lock = VqsLink::Instance().Lock();
    return step();
}

} // namespace

int GetCompatibleSensorTypesList() { return LoadList("GetCompatibleSensorTypesList", SensorTypes()); }
int CompatibleSensorTypesListGetSize(int* count) { return Locked([&] { return SensorTypes().Size(count); }); }
int CompatibleSensorTypesListGetCurrentData(char* text)
{
    // No slot pointer, so only the text is written.
    return Locked([&] { return SensorTypes().Current(text, 256, nullptr); });
}
int CompatibleSensorTypesListNextProduct() { return Locked([] { return SensorTypes().Next(); }); }
int CompatibleSensorTypesListFreeMem() { return Locked([] { return SensorTypes().Free(); }); }

int GetCompatibleSDVersionsList() { return LoadList("GetCompatibleSDVersionsList", SDVersions()); }
int CompatibleSDVersionsListGetSize(int* count) { return Locked([&] { return SDVersions().Size(count); }); }
int CompatibleSDVersionsListGetCurrentData(char* text)
{
    return Locked([&] { return SDVersions().Current(text, 256, nullptr); });
}
int CompatibleSDVersionsListNextProduct() { return Locked([] { return SDVersions().Next(); }); }
int CompatibleSDVersionsListFreeMem() { return Locked([] { return SDVersions().Free(); }); }
