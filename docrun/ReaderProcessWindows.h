#pragma once
// The reader windows of this desktop: each running reader keeps a record of
// its window, and closing one ends that reader.

#include "TopLevelWindows.h"

class ReaderProcessWindows : public TopLevelWindows {
public:
    std::vector<qint64> Enumerate() override;
    QString Title(qint64 window) override;
    void CloseAndWait(qint64 window) override;
};
