#pragma once
// The built programs, beside the test programs in the build folder: LVTest,
// which the tests start (it takes its places from the environment), and LV,
// the program as users get it.
#include <QCoreApplication>
#include <QString>

namespace lv::test {

inline QString CheminLVTest() { return QCoreApplication::applicationDirPath() + QStringLiteral("/LVTest"); }
inline QString CheminLV() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/LV"); }

} // namespace lv::test
