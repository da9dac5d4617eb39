#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app_error.h"

namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/file_io_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string Get(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        return bytes;
    }
    static std::set<std::string> Names(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // The write must fail with the path in the error text and leave the folder as it was.
    static void ExpectRefused(const std::string& path, const std::string& bytes,
                              const std::string& folder) {
        const std::set<std::string> before = Names(folder);
        try {
            WriteFileAtomic(path, bytes);
            ADD_FAILURE() << "no error for " << path;
        } catch (const AppError& e) {
            // The system's reason follows in parentheses.
            const std::string text = e.what(), start = path + " に書き込めません（";
            EXPECT_EQ(text.substr(0, start.size()), start) << text;
            EXPECT_GT(text.size(), start.size() + std::string("）").size()) << text;
            EXPECT_EQ(text.substr(text.size() - std::string("）").size()), "）") << text;
        }
        EXPECT_EQ(Names(folder), before);
    }

    std::string dir_;
};

TEST_F(FileIoTest, ReadsAtMostTheStartAskedForAndTellsHowMuchIsLeft) {
    const std::string path = dir_ + "/big.lst";
    Put(path, "0123456789");
    const struct {
        std::size_t most;
        const char* read;
        uint64_t beyond;
    } cases[] = {{4, "0123", 6}, {10, "0123456789", 0}, {11, "0123456789", 0}, {0, "", 10}};
    for (const auto& c : cases) {
        std::string bytes = "stale";
        uint64_t beyond = 99;
        EXPECT_EQ(ReadFileStart(path, c.most, bytes, beyond).outcome, FileRead::Read) << c.most;
        EXPECT_EQ(bytes, c.read) << c.most;
        EXPECT_EQ(beyond, c.beyond) << c.most;
    }
}

TEST_F(FileIoTest, ReadsWholeFilesAndTellsFilesFromFolders) {
    const std::string path = dir_ + "/data.bin";
    const std::string bytes = std::string("a\r\nb\0c\x95\x5C", 8) + std::string(100000, 'x');
    Put(path, bytes);
    std::string read;
    EXPECT_TRUE(ReadWholeFile(path, read));
    EXPECT_EQ(read, bytes);

    read = "stale";
    EXPECT_FALSE(ReadWholeFile(dir_ + "/missing", read));
    EXPECT_EQ(read, "");
    EXPECT_FALSE(ReadWholeFile(dir_, read));

    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(dir_));
    EXPECT_FALSE(FileExists(dir_ + "/missing"));
}

TEST_F(FileIoTest, CreatesAndReplacesLeavingNoTemporaryFile) {
    const std::string path = dir_ + "/settings.ini";
    WriteFileAtomic(path, "first\r\n");
    EXPECT_EQ(Get(path), "first\r\n");

    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    WriteFileAtomic(path, "shorter");
    EXPECT_EQ(Get(path), "shorter");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // a replaced file keeps its permissions

    WriteFileAtomic(path, "");
    EXPECT_EQ(Get(path), "");
    EXPECT_EQ(Names(dir_), std::set<std::string>{"settings.ini"});
}

TEST_F(FileIoTest, RefusedWritesLeaveTheOldFile) {
    // Missing folder.
    ExpectRefused(dir_ + "/missing/settings.ini", "new", dir_);

    // Read-only file: refused by its mode bits, also for root.
    const std::string readOnly = dir_ + "/ro.ini";
    Put(readOnly, "old");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    ExpectRefused(readOnly, "new content", dir_);
    EXPECT_EQ(Get(readOnly), "old");

    // A folder where the file should be.
    ASSERT_EQ(mkdir((dir_ + "/sub.ini").c_str(), 0755), 0);
    ExpectRefused(dir_ + "/sub.ini", "new", dir_);
}

TEST_F(FileIoTest, ReadOnlyFolderLeavesTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root: a read-only folder does not stop root from writing";
    }
    const std::string folder = dir_ + "/locked";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/settings.ini";
    Put(path, "old");
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ExpectRefused(path, "new", folder);
    EXPECT_EQ(Get(path), "old");
}

TEST_F(FileIoTest, FullFileSystemLeavesTheOldFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "not running as root: cannot mount a small tmpfs to fill up";
    }
    const std::string mnt = dir_ + "/small";
    ASSERT_EQ(mkdir(mnt.c_str(), 0755), 0);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
    }
    struct Unmount {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{mnt};

    const std::string path = mnt + "/settings.ini";
    const std::string old(1000, 'o');
    WriteFileAtomic(path, old);

    const int fd = open((mnt + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string chunk(4096, 'f');
    bool full = false;
    for (int i = 0; i < 1000 && !full; ++i) full = write(fd, chunk.data(), chunk.size()) < 0;
    close(fd);
    ASSERT_TRUE(full) << "the small file system did not fill up";

    ExpectRefused(path, std::string(32 * 1024, 'n'), mnt);
    EXPECT_EQ(Get(path), old);
}

}  // namespace
