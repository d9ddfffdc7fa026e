#pragma once
// The top-level windows the help launcher inspects before it starts a new
// reader. A window is named by a number that stays valid while it exists.

#include <QString>

#include <vector>

class TopLevelWindows {
public:
    virtual ~TopLevelWindows() = default;
    virtual std::vector<qint64> Enumerate() = 0;
    virtual QString Title(qint64 window) = 0;
    // Asks the window to close and returns once it has answered.
    virtual void CloseAndWait(qint64 window) = 0;
};
