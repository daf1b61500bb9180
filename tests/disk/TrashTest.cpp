// The desktop's trash: a file goes into files/ with its record in info/,
// any name the file system holds, the first free name when one is taken.
#include "disk/FileError.h"
#include "disk/Trash.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; when the file cannot be opened, nothing is streamed and the
// result is an empty string.
std::string readText(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own root in the temporary folder, named after the process id, with pictures/
// for the sources and XDG_DATA_HOME pointed at root/data, so every trash path the tests check sits
// under root/data/Trash.
class Trash : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("pictarn-trash-" + std::to_string(::getpid()));
        fs::create_directories(root / "pictures");
        // An unset variable is remembered as empty, so TearDown unsets it again instead of setting
        // it to an empty value.
        previous = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    }
    void TearDown() override
    {
        if (previous.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
        // Removes the trash along with the pictures, so no record carries over into the next test.
        fs::remove_all(root);
    }
    fs::path picture(const std::string &name, const std::string &bytes)
    {
        const fs::path path = root / "pictures" / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path root;
    std::string previous;
};

TEST_F(Trash, FileAndRecordWithThePathEncoded)
{
    // Byte 0xff is not valid UTF-8. The trashed file keeps the exact bytes, while the record's
    // Path percent-encodes them, with the space becoming %20 and 0xff becoming %FF.
    const fs::path path = picture("P 1\xff.kdc", "one");
    const std::string where = disk::MoveToTrash(path.string());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fs::path(where), root / "data/Trash/files/P 1\xff.kdc");
    EXPECT_EQ(readText(where), "one");
    const std::string record = readText(root / "data/Trash/info/P 1\xff.kdc.trashinfo");
    // rfind with position 0 matches only at the start, so this asserts that the record begins with
    // the header line followed by Path=.
    EXPECT_EQ(record.rfind("[Trash Info]\nPath=", 0), 0u) << record;
    EXPECT_NE(record.find("/pictures/P%201%FF.kdc\n"), std::string::npos) << record;
    // Only checks that a value starting with 2 follows the DeletionDate key, not its exact time.
    EXPECT_NE(record.find("\nDeletionDate=2"), std::string::npos) << record;
}

TEST_F(Trash, SameNameTwiceKeepsBoth)
{
    // The first a.kdc takes the plain name, so the second file must get another free name, which
    // MoveToTrash returns.
    disk::MoveToTrash(picture("a.kdc", "first").string());
    const std::string second = disk::MoveToTrash(picture("a.kdc", "second").string());
    EXPECT_EQ(readText(root / "data/Trash/files/a.kdc"), "first");
    EXPECT_EQ(readText(second), "second");
    // The record is named after whichever name the file actually got, plus .trashinfo.
    EXPECT_TRUE(fs::exists(root / "data/Trash/info" / (fs::path(second).filename().string() + ".trashinfo")));
}

TEST_F(Trash, MissingFileIsRefusedAndNoRecordIsLeft)
{
    // A missing source throws FileError, and no record is written ahead of the failed move.
    EXPECT_THROW(disk::MoveToTrash((root / "pictures/gone.kdc").string()), FileError);
    EXPECT_FALSE(fs::exists(root / "data/Trash/info/gone.kdc.trashinfo"));
}

} // namespace
