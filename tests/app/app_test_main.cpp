// The widgets under test need one QApplication; offscreen unless the caller chose a platform.
#include <gtest/gtest.h>

#include <QApplication>

// libsmbclient keeps a few talloc blocks for the life of the process; the leak checker of the
// sanitizer build is told they are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libtalloc.so\n";
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
