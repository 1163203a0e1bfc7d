#include "config_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core_test_support.h"

namespace diag {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class ConfigFileTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder / "DiagIniFile.ini"; }

    TempFolder folder;
};

TEST_F(ConfigFileTest, MissingFileReadsDefaults)
{
    const ConfigFile config(File());
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 0);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 17), 17);
    EXPECT_EQ(config.ReadString("Default", "InitialDir", ""), "");
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(ConfigFileTest, IntegersAndMissingOrUnreadableValues)
{
    WriteBytes(File(),
               "[Configuration]\n"
               "FrmMainLeft=120\n"
               "FrmMainTop=-8\n"
               "FrmFuelLeft=abc\n"
               "FrmFuelTop=12px\n"
               "Empty=\n"
               "Spaced =  33  \n"
               "Huge=99999999999\n");
    const ConfigFile config(File());
    const std::pair<const char*, int> cases[] = {
        {"FrmMainLeft", 120},
        {"FrmMainTop", -8},
        {"FrmFuelLeft", 5},
        {"FrmFuelTop", 5},
        {"Empty", 5},
        {"Spaced", 33},
        {"Huge", 5},
        {"Missing", 5},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(config.ReadInteger("Configuration", key, 5), value) << key;
    }
    EXPECT_EQ(config.ReadInteger("Other", "FrmMainLeft", 5), 5);
}

TEST_F(ConfigFileTest, SectionsAndKeysIgnoreCase)
{
    WriteBytes(File(), "[CONFIGURATION]\nfrmmainleft=7\n[default]\nINITIALDIR=/a/b/\n");
    ConfigFile config(File());
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 7);
    EXPECT_EQ(config.ReadString("Default", "InitialDir", ""), "/a/b/");
    config.WriteInteger("Configuration", "FrmMainLeft", 300);
    EXPECT_EQ(config.ReadInteger("configuration", "FRMMAINLEFT", 0), 300);
    // Updated in place, not added a second time under another spelling.
    EXPECT_EQ(ReadBytes(File()),
              "[CONFIGURATION]\nfrmmainleft=300\n\n\n[default]\nINITIALDIR=/a/b/\n");
}

TEST_F(ConfigFileTest, WritesKeepCommentsAndUnknownKeysAndAppendNewKeys)
{
    WriteBytes(File(),
               "; written by hand\n"
               "\n"
               "[Configuration]\n"
               "; the main window\n"
               "FrmMainLeft=1\n"
               "Colour=blue\n"
               "\n"
               "[Other]\n"
               "Keep=me\n");
    ConfigFile config(File());
    config.WriteInteger("Configuration", "FrmMainLeft", 2);
    config.WriteInteger("Configuration", "FrmFuelTop", 3);
    config.WriteString("Default", "Filename", "set1");
    const std::string text = ReadBytes(File());
    // Blank lines follow the file's fixed layout: two between sections, one
    // before a commented key.
    EXPECT_EQ(text,
              "; written by hand\n"
              "\n\n"
              "[Configuration]\n"
              "\n"
              "; the main window\n"
              "FrmMainLeft=2\n"
              "Colour=blue\n"
              "FrmFuelTop=3\n"
              "\n\n"
              "[Other]\n"
              "Keep=me\n"
              "\n\n"
              "[Default]\n"
              "Filename=set1\n");
    // The layout is stable: rewriting a value does not grow the file.
    config.WriteInteger("Configuration", "FrmMainLeft", 2);
    EXPECT_EQ(ReadBytes(File()), text);
}

TEST_F(ConfigFileTest, CommentsAfterTheLastSettingAreKept)
{
    WriteBytes(File(),
               "[Configuration]\n"
               "FrmMainLeft=1\n"
               "; kept at the end\r\n"
               "# and this too\n");
    ConfigFile config(File());
    config.WriteInteger("Configuration", "FrmMainLeft", 2);
    const std::string text = ReadBytes(File());
    EXPECT_EQ(text, "[Configuration]\nFrmMainLeft=2\n; kept at the end\n# and this too\n");
    config.WriteInteger("Configuration", "FrmMainTop", 3);
    EXPECT_EQ(ReadBytes(File()),
              "[Configuration]\nFrmMainLeft=2\nFrmMainTop=3\n; kept at the end\n# and this too\n");
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainTop", 0), 3);
}

// A lone CR ends a line for the reader as well: the setting behind it is a
// setting, not the end of a comment to be carried along after the last one.
TEST_F(ConfigFileTest, SettingBehindALoneCarriageReturnIsNotTakenForAComment)
{
    WriteBytes(File(), "; by hand\rINITIALDIR=/a/\r\n# end\r\n");
    ConfigFile config(File());
    config.WriteString("Default", "InitialDir", "/set-up files/");
    EXPECT_EQ(config.ReadString("Default", "InitialDir", ""), "/set-up files/");
    const std::string text = ReadBytes(File());
    EXPECT_EQ(text.find("\r"), std::string::npos) << text;
    EXPECT_NE(text.find("INITIALDIR=/a/"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("# end\n")) << text;
}

TEST_F(ConfigFileTest, EveryWriteReachesTheFileAtOnce)
{
    ConfigFile writer(folder / "sub" / "dir" / "DiagIniFile.ini");  // folders created
    const ConfigFile reader(folder / "sub" / "dir" / "DiagIniFile.ini");
    const std::pair<const char*, int> placements[] = {
        {"FrmMainLeft", 10}, {"FrmMainTop", 20}, {"FrmFuelLeft", -30}, {"FrmFuelTop", 40}};
    for (const auto& [key, value] : placements) {
        writer.WriteInteger("Configuration", key, value);
        EXPECT_EQ(reader.ReadInteger("Configuration", key, 0), value) << key;
    }
    writer.WriteString("Default", "InitialDir", "/home/u/caf\xC3\xA9 dir/");
    EXPECT_EQ(reader.ReadString("Default", "InitialDir", "x"), "/home/u/caf\xC3\xA9 dir/");
    writer.WriteString("Default", "Filename", "");
    EXPECT_EQ(reader.ReadString("Default", "Filename", "x"), "");
}

TEST_F(ConfigFileTest, FailedWriteNamesTheFile)
{
    // A folder stands where the file should be: no user can write it.
    std::filesystem::create_directory(File());
    ConfigFile config(File());
    try {
        config.WriteInteger("Configuration", "FrmMainLeft", 1);
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(File().string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 9), 9);
}

// A value with a line break would inject settings: a folder named
// "x\n[Configuration]\nFrmMainLeft=-99999" would move the window.
TEST_F(ConfigFileTest, LineBreaksAreRefusedAndTheFileStaysAsItWas)
{
    ConfigFile config(File());
    config.WriteInteger("Configuration", "FrmMainLeft", 10);
    const std::string before = ReadBytes(File());
    const std::string values[] = {"/tmp/x\n[Configuration]\nFrmMainLeft=-99999\n", "a\rb", "\n"};
    for (const std::string& value : values) {
        try {
            config.WriteString("Default", "InitialDir", value);
            ADD_FAILURE() << "written: " << value;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find("line break"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("InitialDir"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(config.WriteString("Default", "Initial\nDir", "x"), ConfigError);
    EXPECT_THROW(config.WriteString("Def\rault", "InitialDir", "x"), ConfigError);
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 10);
}

// A file larger than any the program writes holds valid settings at its
// start: they are not read, the file is not read at all, and writes leave it
// as it was. At the limit itself the file is still a configuration file.
TEST_F(ConfigFileTest, FileLargerThanTheLimitIsNeitherReadNorWritten)
{
    const std::string head = "[Configuration]\nFrmMainLeft=120\n[Default]\nInitialDir=/a/b/\n";
    const std::string padding = "; padding\n";
    auto fileOfSize = [&](std::uintmax_t size) {
        std::string text = head;
        while (text.size() + padding.size() <= size) text += padding;
        text.append(size - text.size(), ';');
        return text;
    };

    WriteBytes(File(), fileOfSize(kMaxConfigBytes));
    ConfigFile config(File());
    EXPECT_FALSE(config.TooLarge());
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 120);
    WriteBytes(File(), fileOfSize(kMaxConfigBytes - 100));
    config.WriteInteger("Configuration", "FrmMainTop", 9);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainTop", 0), 9);

    const std::string large = fileOfSize(kMaxConfigBytes + 1);
    WriteBytes(File(), large);
    EXPECT_TRUE(config.TooLarge());
    const std::uint64_t before = testing_support::BytesReadByThisProcess();
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 0);
    EXPECT_EQ(config.ReadString("Default", "InitialDir", "none"), "none");
    if (before != 0) {
        EXPECT_LT(testing_support::BytesReadByThisProcess() - before, 4096U);
    }
    config.WriteInteger("Configuration", "FrmMainLeft", 300);
    config.WriteString("Default", "Filename", "setup");
    EXPECT_EQ(ReadBytes(File()), large);
}

// The program never writes a file larger than it reads: a write that would
// take the file past the limit is refused, says so and leaves the file, so
// that the values in it keep being read.
TEST_F(ConfigFileTest, WriteThatWouldPassTheReadLimitIsRefused)
{
    std::string text = "[Configuration]\nFrmMainLeft=120\n; ";
    text.append(kMaxConfigBytes - 6 - text.size() - 5, 'x');
    text += "\n[x]\n";
    ASSERT_EQ(text.size(), kMaxConfigBytes - 6);  // 65,530 bytes
    WriteBytes(File(), text);
    ConfigFile config(File());
    try {
        config.WriteString("Default", "InitialDir", "/home/someone/setups/");
        ADD_FAILURE() << "written past the limit";
    } catch (const ConfigError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(File().string()), std::string::npos) << message;
        EXPECT_NE(message.find("more than the 65536 this program reads"), std::string::npos) << message;
        EXPECT_NE(message.find("InitialDir is not remembered"), std::string::npos) << message;
    }
    EXPECT_EQ(ReadBytes(File()), text);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 120);
    // A value that still fits is written.
    config.WriteInteger("Configuration", "FrmMainLeft", 7);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 7);
    EXPECT_LE(std::filesystem::file_size(File()), kMaxConfigBytes);
}

// A FIFO, a device or a folder in the file's place: reads give their
// defaults at once, writes are refused naming the file and leave it in
// place, and NotARegularFile tells so that the program can say it at its
// start.
TEST_F(ConfigFileTest, WhatIsNotARegularFileIsNeitherReadNorReplaced)
{
    const TempFolder other;
    const auto fifo = other / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& target : {fifo, std::filesystem::path("/dev/zero"), other.path()}) {
        std::filesystem::remove(File());
        std::filesystem::create_symlink(target, File());
        ConfigFile config(File());
        EXPECT_TRUE(config.NotARegularFile()) << target;
        EXPECT_FALSE(config.TooLarge()) << target;
        EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 4), 4) << target;
        EXPECT_EQ(config.ReadString("Default", "InitialDir", "none"), "none") << target;
        try {
            config.WriteInteger("Configuration", "FrmMainLeft", 5);
            ADD_FAILURE() << "written over " << target;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(File().string() + ": it is not a regular file"), std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(std::filesystem::is_symlink(File())) << target;
        EXPECT_EQ(std::filesystem::read_symlink(File()), target);
    }
    std::filesystem::remove(File());
    const ConfigFile missing(File());
    EXPECT_FALSE(missing.NotARegularFile());
}

// On a real full disk the old file keeps its bytes and the message names
// the file and the reason.
TEST(ConfigFileFullDiskTest, OldFileKeptAndReasonSaid)
{
    const testing_support::SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const auto file = disk / "DiagIniFile.ini";
    ConfigFile config(file);
    config.WriteInteger("Configuration", "FrmMainLeft", 12);
    const std::string before = ReadBytes(file);
    ASSERT_TRUE(disk.Fill());
    try {
        config.WriteInteger("Configuration", "FrmMainTop", 34);
        ADD_FAILURE() << "written on a full disk";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string() + ": No space left on device"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", 0), 12);
}

// Two programs writing settings at once: every setting each wrote is in
// the file afterwards, none lost by the other writing back what it read.
TEST_F(ConfigFileTest, TwoWritersAtOnceLoseNoSetting)
{
    constexpr int kKeys = 30;
    std::vector<pid_t> writers;
    for (int w = 1; w <= 2; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int status = 0;
            try {
                ConfigFile config(File());
                for (int k = 0; k < kKeys; ++k) config.WriteInteger("Writer" + std::to_string(w), "Key" + std::to_string(k), k);
            } catch (...) {
                status = 2;
            }
            ::_exit(status);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ConfigFile config(File());
    for (int w = 1; w <= 2; ++w) {
        for (int k = 0; k < kKeys; ++k) {
            EXPECT_EQ(config.ReadInteger("Writer" + std::to_string(w), "Key" + std::to_string(k), -1), k)
                << "writer " << w << " key " << k;
        }
    }
}

TEST_F(ConfigFileTest, DefaultPathIsPerUser)
{
    const std::filesystem::path path = ConfigFile::DefaultPath();
    EXPECT_EQ(path.filename(), "DiagIniFile.ini");
    EXPECT_TRUE(path.is_absolute());
}

}  // namespace
}  // namespace diag
