// The nodes of the layouts as the page check counts them: every text and control of every shipped
// layout by its path of tags, and the file where an area's walk leaves the ones its roads showed.
#include "tests/support/PageCheck.h"
#include "tests/support/SourceDir.h"

#include "engine/Widget.h"
#include "qorex/UILayoutReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace polis::test {
namespace {

// Each text and control below `node`, by its place in the layout (its number less the root's),
// named by its path.
void nameNodes(const engine::Node& node, int root, const std::string& path,
               std::map<int, std::string>& out) {
    if (FitIsTextOrButton(node))
        out.emplace(node.getLayoutNode() - root, path.empty() ? "/" : path);
    for (const engine::NodePtr& child : node.getTreeChildren())
        nameNodes(*child, root, path + "/" + FitChildLabel(node, *child), out);
}

// The texts and controls of `layout` by their places, read from a fresh copy (a copy keeps the
// numbers of the layout's own nodes).
const std::map<int, std::string>& namedNodes(const std::string& layout) {
    static std::map<std::string, std::map<int, std::string>> byLayout;
    auto [at, fresh] = byLayout.try_emplace(layout);
    if (fresh)
        if (engine::WidgetPtr copy = qorex::UILayoutReader::instance().createLayout(layout))
            nameNodes(*copy, copy->getLayoutNode(), "", at->second);
    return at->second;
}

// The shipped layouts read while it stands, whatever folder the client was given.
class ShippedLayouts {
  public:
    ShippedLayouts() : previous_(qorex::UILayoutReader::instance().getFolder()) {
        const std::string shipped = sourceDir() + "/assets/layouts";
        if (previous_ != shipped) qorex::UILayoutReader::instance().setFolder(shipped);
    }
    ~ShippedLayouts() {
        if (qorex::UILayoutReader::instance().getFolder() != previous_)
            qorex::UILayoutReader::instance().setFolder(previous_);
    }
    ShippedLayouts(const ShippedLayouts&) = delete;
    ShippedLayouts& operator=(const ShippedLayouts&) = delete;

  private:
    std::string previous_;
};

}  // namespace

std::vector<std::string> PageCheckLayoutNodes() {
    const ShippedLayouts shipped;
    std::vector<std::string> out;
    for (const std::string& layout : FitShippedLayouts())
        for (const auto& [id, path] : namedNodes(layout)) out.push_back(layout + "\t" + path);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());  // rows a path does not tell apart
    return out;
}

std::string PageCheckSeenFile(const std::string& area) {
    return buildDir() + "/page_check_seen/" + area + ".txt";
}

void PageCheckWriteSeen(const std::string& area, const std::vector<int>& seen) {
    const qorex::UILayoutReader& reader = qorex::UILayoutReader::instance();
    const ShippedLayouts shipped;
    std::set<std::string> lines;
    for (int id : std::set<int>(seen.begin(), seen.end())) {
        const qorex::UILayoutReader::LayoutNode node = reader.layoutNodeOf(id);
        if (node.layout.empty()) continue;
        const std::map<int, std::string>& named = namedNodes(node.layout);
        if (auto it = named.find(node.index); it != named.end())
            lines.insert(node.layout + "\t" + it->second);
    }
    const std::string file = PageCheckSeenFile(area);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
}

}  // namespace polis::test
