#pragma once
// Shared set-up of the configurator's window tests: the application's
// identity (which locates the settings store in the test's own home), a
// seeded address list and a scripted dialog service that answers every box.

#include "DialogService.h"

#include <QString>
#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

class MainWidget;

namespace pisetuptest {

struct ConfiguratorSim;

// Writes the "network" group the way the network tab reads it.
void SeedAddresses(const QStringList& addresses, int index);
QStringList StoredAddresses();
int StoredAddressIndex();

// A new run of the configurator in English, shown, with the sensor's address
// as the only stored one and its XML-RPC port entered; not yet connected.
std::unique_ptr<MainWidget> OpenWindowOn(const ConfiguratorSim& sensor);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The captions of the boxes shown so far.
    QStringList BoxCaptions() const;
    QStringList BoxTexts() const;

    platform::ScriptedDialogService dialogs;
};

} // namespace pisetuptest
