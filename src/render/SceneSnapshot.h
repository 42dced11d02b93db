// A picture of the running scene for people who would rather look than read: every visible
// node's box, image name, text and font size, drawn in the order the scene stacks them (by
// z order, then by the order added), into a PNG file.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace render {

struct SnapshotStats {
    int nodes = 0;  // visible nodes drawn
    int texts = 0;  // of them, with a text
    int width = 0, height = 0;
};

// Draws `root` and everything visible below it into a `width` x `height` PNG at `path`; false
// (and nothing written) when the picture cannot be made or saved.
bool WriteSceneSnapshot(const engine::Node& root, const std::string& path, int width, int height,
                        SnapshotStats* stats = nullptr);

}  // namespace render
