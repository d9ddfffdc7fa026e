#pragma once
// The sensor communication library: every operation on the connected sensor.
// Each function returns an int: 0 success, otherwise a result code (negative
// errors, warnings, informations and sensor states; see VqsResultCodes.h for
// the library's own codes). One lock is held around each call, so calls from
// several threads are served one at a time. Text buffers named [256] must hold
// 256 bytes; the library writes at most that many, NUL included.

#include "VqsRecords.h"
#include "WmUserEvent.h"

// --- Connection ---------------------------------------------------------
// 0, -7002, -7003 and -7004 mean connected. version and type receive the
// sensor's interface version text and its type text (256 bytes each). When
// the connection is lost later, WM_USER wParam 5000 is posted to window, once.
int Connect(platform::WindowHandle window, const char* ip, int xmlRpcPort, char* version, char* type);
int Disconnect(int reserved);
// Drops whatever is left of a connection (after a loss) without asking the sensor.
int CloseAllConnections();
// *mode: -1 before disconnecting, 0 monitoring, 1 parameters, 2 editing.
int SetEditMode(int* mode);

// --- Products (slot = table number - 1) ---------------------------------
// The list walk: GetProductList, ProductListGetSize, per entry
// ProductListGetCurrentData and ProductListNextProduct, then ProductListFreeMem
// (also after an early stop).
int GetProductList(int* activeSlot);
int ProductListGetSize(int* count);
int ProductListGetCurrentData(char* name /*[256]*/, int* slot);
int ProductListNextProduct();
int ProductListFreeMem();
// number: the active slot, -1 none; name receives at most 128 bytes.
int GetActiveProduct(int* number, char* name /*[128]*/);
int SetProduct(int slot, const char* name);
int RenamePrduct(int slot, const char* name, const char* newName);
int CopyProduct(int slot, const char* name, int targetSlot, const char* newName);
int DeleteProduct(int slot, const char* name);
// File to sensor.
int UploadProduct(const char* name, int slot, const char* file);
// Sensor to file.
int DownloadProduct(const char* name, int slot, const char* file);

// --- Identity, network, global switches --------------------------------
int GetSensorName(char* name /*[256]*/);
int SetSensorName(const char* name);
int GetSensorLocation(char* location /*[256]*/);
int SetSensorLocation(const char* location);
int GetSoftwareVersion(int* version);
int GetSensorType(char* type /*[256]*/);
int GetSWVersion(T_SWVersion* versions);
int GetRanges(T_Ranges* ranges);
int GetNetworkParams(T_NetworkParams* params);
int SetNetworkParams(T_NetworkParams params);
int GetLaser(int* on);
int SetLaser(int on);
int GetExternalProductSwitching(int* on);
int SetExternalProductSwitching(int on);
int GetTriggerDebounce(int* on);
int SetTriggerDebounce(int on);

// --- Front end ----------------------------------------------------------
int GetFrontendData(T_FrontendData* data);
int SetFrontendData(T_FrontendData* data);
int ResetFrontend();
int GetTrigger(int* mode);
int SetTrigger(int mode); // 1 to 3, 3 free running
int GetAverageDetermination(int* count);
int SetAverageDetermination(int count);
int GetAvailableFilters(T_Filters* filters);
int SetMedianFilterStatus(int on);
int SetMeanFilterStatus(int on);
int CalculateExposureTime();

// --- Image definition ---------------------------------------------------
int GetProgram(int* program); // evaluation type 0 to 6
int SetProgram(int program);
int GetUnit(int* unit);       // 0 millimetre, 1 inch, 2 the third unit
int SetUnit(int unit);
// rois: an array of 128 records; count: how many the sensor takes (MaxROICount).
int GetRegionsOfInterest(T_SensorROI* rois, int count);
int SetRegionsOfInterest(T_SensorROI* rois, int count);
int GetReferencePlane(double* value, int* flag);
int SetReferencePlane(double value);
int GetReferenceObject(double* value);
int SetReferenceObject(double value);
int TeachReferencePlane(double* value);
int TeachReferenceObject(double* value, int roi);
// Read in metres, written in millimetres (the caller stores the read value x 1000).
int GetSegmentOffset(double* metres);
int SetSegmentOffset(double metres);

// --- Outputs ------------------------------------------------------------
int GetConfigureOutput(int output, int* mode); // output 1 or 2
int SetConfigureOutput(int output, int mode);
int GetIOConfigControlMode(int* modes, int count);
int SetIOConfigControlMode(int* modes, int count);
// The unit bytes of the record say in which unit the points are wanted.
int GetDigitalSwitchPointsOut1(T_SwitchPoints* points);
int GetDigitalSwitchPointsOut2(T_SwitchPoints* points);
int GetAnalogSwitchPoints(T_SwitchPoints* points);
// Point 1 (or point 2) of the record, in the unit of its unit byte.
int SetDigitalSwitchPoint1Out1(T_SwitchPoints points);
int SetDigitalSwitchPoint2Out1(T_SwitchPoints points);
int SetDigitalSwitchPoint1Out2(T_SwitchPoints points);
int SetDigitalSwitchPoint2Out2(T_SwitchPoints points);
int SetAnalogSwitchPoints(T_SwitchPoints current, T_SwitchPoints points);
int SetDelayTime(double switchDelay, double backSwitchDelay); // seconds

// --- Pictures -----------------------------------------------------------
// picture: 3200 floats (50 rows of 64); header: the 94 words of the picture.
// -602: the live image server does not run; -603: no picture has arrived yet;
// -7001: no picture newer than the last one of this kind.
int GetDistancePicture(float* picture, T_PictureHeader* header);
int GetIntensityPicture(float* picture, T_PictureHeader* header);
int GetSegmentationPicture(float* picture, T_PictureHeader* header);
int TriggerImage();
int SetImageSource(int source); // 0 test picture, 1 camera
// A result above -7000 means the server runs.
int StartLiveImageServer(int videoPort);
int StopLiveImageServer();

// --- Compatibility lists (walked like the product list) ------------------
int GetCompatibleSensorTypesList();
int CompatibleSensorTypesListGetSize(int* count);
int CompatibleSensorTypesListGetCurrentData(char* text /*[256]*/);
int CompatibleSensorTypesListNextProduct();
int CompatibleSensorTypesListFreeMem();
int GetCompatibleSDVersionsList();
int CompatibleSDVersionsListGetSize(int* count);
int CompatibleSDVersionsListGetCurrentData(char* text /*[256]*/);
int CompatibleSDVersionsListNextProduct();
int CompatibleSDVersionsListFreeMem();
