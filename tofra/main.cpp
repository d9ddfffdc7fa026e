// tofra: the parametrizing program of the 3D time-of-flight sensors.

#include "WinMain.h"

int main(int argc, char** argv)
{
    return WinMain(argc, argv, VizMainOptions());
}
