// Where a picture test writes its picture: the temporary folder, the file gone after the test, or
// kept in POLIS_KEEP_PICTURES (a folder) when that is set, for a person to look at. In the
// temporary folder the name carries the process id: two suites run at once on one machine (two
// checkouts) would otherwise write and remove each other's pictures.
#pragma once

#include "engine/Director.h"
#include "render/SceneSnapshot.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace polis::test {

struct Picture {
    render::SnapshotStats stats;
    std::string path;
    bool keep = false;

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() {
        if (!keep) std::filesystem::remove(path);
    }
    // Names the file `name` in its folder.
    void place(const char* name) {
        const char* folder = std::getenv("POLIS_KEEP_PICTURES");
        keep = folder && *folder;
        path = keep ? (std::filesystem::path(folder) / name).string()
                    : (std::filesystem::temp_directory_path() /
                       (std::to_string(::getpid()) + "-" + name))
                          .string();
    }
    // The running scene drawn on the design screen into the file `name`; whether it was written.
    bool ofScene(const char* name) {
        place(name);
        return render::WriteSceneSnapshot(*engine::Director::instance().getRunningScene(), path,
                                          640, 1136, &stats);
    }
};

}  // namespace polis::test
