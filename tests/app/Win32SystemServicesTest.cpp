/*
 * Runs the Win32 services against the real environment, file system and process creation. Files go
 * into scratch folders, and the results are read back independently of the service where it
 * matters.
 */
#include "app/SystemServices.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

Win32SystemServices services;

TEST(Win32SystemServices, EnvironmentText) {
    const std::string longValue(5000, 'x'); // longer than any first guess at the size
    SetEnvironmentVariableA("XINGHE_SHORT", "C:\\视窗");
    SetEnvironmentVariableA("XINGHE_LONG", longValue.c_str());
    // A null value removes the variable, and an absent variable reads as empty text.
    SetEnvironmentVariableA("XINGHE_UNSET", nullptr);
    EXPECT_EQ(services.GetEnvironmentText("XINGHE_SHORT"), "C:\\视窗");
    EXPECT_EQ(services.GetEnvironmentText("XINGHE_LONG"), longValue);
    EXPECT_EQ(services.GetEnvironmentText("XINGHE_UNSET"), "");
}

TEST(Win32SystemServices, FilesAreWrittenWholeAndFound) {
    ScratchFolder folder("services");
    const std::string path = folder.File("tool.bin");
    // Multiplying by 7 steps through all 256 byte values, zero and line ends included, so a write
    // that stopped at a zero or translated line ends would change the content.
    std::string bytes(9728, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);

    EXPECT_FALSE(services.FileExists(path));
    ASSERT_TRUE(services.WriteWholeFile(path, bytes));
    EXPECT_TRUE(services.FileExists(path));
    EXPECT_EQ(FileBytes(path), bytes);
    ASSERT_TRUE(services.WriteWholeFile(path, "short")); // replaces, not appends
    EXPECT_EQ(FileBytes(path), "short");

    EXPECT_FALSE(services.FileExists(folder.Path())); // a folder is not a file
    // The write fails when the parent folder is absent; it does not create it.
    EXPECT_FALSE(services.WriteWholeFile(folder.Path() + "\\missing\\tool.bin", bytes));
}

TEST(Win32SystemServices, RunsACommandAndWaitsForIt) {
    ScratchFolder folder("services");
    const std::string marker = folder.File("ran.txt");
    ASSERT_TRUE(services.RunHiddenAndWait("cmd.exe /c echo done> \"" + marker + "\""));
    // Written by the time the call returns: it waited for the process to end.
    EXPECT_EQ(FileBytes(marker).substr(0, 4), "done");
    // A program that cannot be started gives false.
    EXPECT_FALSE(services.RunHiddenAndWait("Z:\\no\\such\\program.exe 1234"));
}

TEST(Win32SystemServices, ReportsTheNtFamily) {
    EXPECT_TRUE(services.IsNtFamily());
}

} // namespace
