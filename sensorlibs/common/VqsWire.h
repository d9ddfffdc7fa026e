#pragma once
// How the records of the sensor communication library travel over XML-RPC,
// shared by the library and the simulated sensor. Every reader checks types
// and sizes and throws XmlRpc::XmlRpcException on a value it cannot use.

#include "VqsRecords.h"

#include <xmlrpcpp/XmlRpcException.h>
#include <xmlrpcpp/XmlRpcValue.h>

#include <cstddef>
#include <string>
#include <vector>

namespace sensorwire {

using XmlRpc::XmlRpcValue;

// Copies text into a fixed field of size bytes: cut to size - 1, always NUL-terminated.
void CopyText(char* field, std::size_t size, const std::string& text);
// The text of a fixed field, never reading beyond it.
std::string TextOf(const char* field, std::size_t size);
template <std::size_t N> std::string TextOf(const char (&field)[N]) { return TextOf(field, N); }

int AsInt(const XmlRpcValue& value);
double AsDouble(const XmlRpcValue& value); // a double or an int
std::string AsString(const XmlRpcValue& value);
const XmlRpcValue& Member(const XmlRpcValue& record, const char* name);
const XmlRpcValue& Element(const XmlRpcValue& array, int index);
int ArraySize(const XmlRpcValue& array);

XmlRpcValue FromFrontend(const T_FrontendData& data);
T_FrontendData ToFrontend(const XmlRpcValue& value);
XmlRpcValue FromFilters(const T_Filters& filters);
T_Filters ToFilters(const XmlRpcValue& value);
XmlRpcValue FromRanges(const T_Ranges& ranges);
T_Ranges ToRanges(const XmlRpcValue& value);
XmlRpcValue FromNetwork(const T_NetworkParams& params);
T_NetworkParams ToNetwork(const XmlRpcValue& value);
XmlRpcValue FromSwitchPoints(const T_SwitchPoints& points);
T_SwitchPoints ToSwitchPoints(const XmlRpcValue& value);
XmlRpcValue FromRois(const T_SensorROI* rois, int count);
std::vector<T_SensorROI> ToRois(const XmlRpcValue& value, int maxCount);
XmlRpcValue FromTexts(const std::vector<std::string>& texts);
std::vector<std::string> ToTexts(const XmlRpcValue& value, int maxCount);
XmlRpcValue FromBytes(const std::vector<char>& bytes);
std::vector<char> ToBytes(const XmlRpcValue& value);

} // namespace sensorwire
