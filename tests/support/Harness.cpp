// The test harness.
#include "tests/support/Harness.h"

#include "engine/Director.h"
#include "engine/Particles.h"
#include "game/gamestate/loadresource.h"
#include "game/main.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CMapManager.h"
#include "qorex/CUIManger.h"
#include "qorex/ClientSink.h"
#include "qorex/CoreReset.h"
#include "qorex/Host.h"
#include "qorex/LocalFiles.h"
#include "qorex/PlatformBridge.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/SourceDir.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace polis::test {

std::string fixturePath(const std::string& relative) {
    return polis::test::sourceDir() + "/tests/fixtures/" + relative;
}

bool loadFixtureTables(const std::string& folder, std::initializer_list<FixtureTable> tables) {
    auto* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(fixturePath(folder));
    bool all = true;
    for (const FixtureTable& t : tables) all = data->LoadDataFile(t.id, t.file, t.keyKind) && all;
    return all;
}

bool loadShippedTable(int id, const char* file, int keyKind) {
    auto* data = qorex::CDataManager::GetInstance();
    const std::string dataPath = data->GetDataPath(), textPath = data->GetTextPath();
    data->SetDataPath(polis::test::sourceDir() + "/assets/data");
    data->SetTextPath(polis::test::sourceDir() + "/assets/text");
    const bool loaded = data->LoadDataFile(id, file, keyKind);
    data->SetDataPath(dataPath);
    data->SetTextPath(textPath);
    return loaded;
}

namespace {
const DataTableEntry* listedTable(int id) {
    for (const DataTableEntry& entry : g_loadData)
        if (entry.id == id) return &entry;
    return nullptr;
}
}  // namespace

bool loadShippedTable(int id) {
    const DataTableEntry* entry = listedTable(id);
    return entry && loadShippedTable(id, std::string(entry->file).c_str(), entry->keyKind);
}

bool loadShippedTableWith(int id, std::string_view ownRows) {
    const DataTableEntry* entry = listedTable(id);
    if (!entry) return false;
    const std::string file(entry->file);
    std::ifstream in(polis::test::sourceDir() + "/assets/data/" + file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // The own rows go first, after the comment lines and the column names: where two rows have a
    // key, the table keeps the first.
    size_t at = 0;
    for (bool names = false; !names && at < content.size();) {
        names = content[at] != '#' && content[at] != '\n' && content[at] != '\r';
        const size_t end = content.find('\n', at);
        at = end == std::string::npos ? content.size() : end + 1;
    }
    if (at == content.size() && (content.empty() || content.back() != '\n')) {
        content += '\n';
        at = content.size();
    }
    content.insert(at, ownRows);
    return qorex::CDataManager::GetInstance()->LoadDataText(id, content, entry->keyKind, file);
}

void loadShippedTables() {
    auto* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(polis::test::sourceDir() + "/assets/data");
    data->SetTextPath(polis::test::sourceDir() + "/assets/text");
    LoadDataFiles();
    LoadText();
}

int currentGameState() {
    return qorex::CGameLogic::GetInstance()->GetCurrentStateType();
}

Harness::Harness(Options options) {
    // A fresh process, as far as the layer can tell: nothing defined, nothing kept, nothing
    // loaded, every core singleton as at start.
    script::ModuleLoader::instance().unloadAll();
    script::Registry::instance().clear();
    script::KeptGlobals::instance().clear();
    script::setClock(&clock_);
    script::setLogPlayer("");  // no player is known before a login
    qorex::resetCore();
    engine::Director::instance().reset();
    engine::ParticleRecorder::instance().clear();  // counts never carry over from another test
    // Unit tests script the picture downloads themselves; a road that wants them turns them on.
    qorex::CHeadIconCache::GetInstance()->SetDownloading(false);
    // Tables and texts the layer loads itself (the base loading, a language chosen, the logo
    // state) are the shipped ones.
    qorex::CDataManager::GetInstance()->SetDataPath(polis::test::sourceDir() + "/assets/data");
    qorex::CDataManager::GetInstance()->SetTextPath(polis::test::sourceDir() + "/assets/text");
    // Local records go to a folder of this harness alone.
    static std::atomic<unsigned> harnessCount{0};
    writable_ =
        (std::filesystem::temp_directory_path() / ("polis-test-" + std::to_string(::getpid()) +
                                                   "-" + std::to_string(harnessCount.fetch_add(1))))
            .string();
    std::filesystem::remove_all(writable_);
    std::filesystem::create_directories(writable_);
    qorex::SetWritablePath(writable_);
    // The layer's own page layouts and city layout, wherever the test runs from (a fixture may
    // give its own city).
    qorex::CUIManger::GetInstance()->SetLayoutFolder(polis::test::sourceDir() + "/assets/layouts");
    qorex::CMapManager::GetInstance()->SetCityLayoutFile(polis::test::sourceDir() +
                                                         "/assets/maps/MainCityLayout.json");
    auto* sink = qorex::ClientSink::GetInstance();
    sink->SetMode(options.network == Network::Virtual ? qorex::ClientSink::Mode::Virtual
                                                      : qorex::ClientSink::Mode::Socket);
    sink->SetRecordSent(true);
    if (options.boot) game::bootLayer(loader());
}

Harness::~Harness() {
    script::ModuleLoader::instance().unloadAll();
    qorex::resetCore();
    engine::Director::instance().reset();
    script::setClock(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(writable_, ignored);
}

void Harness::runFrames(int n, double dt) {
    const auto ms = static_cast<long long>(std::llround(dt * 1000.0));
    for (int i = 0; i < n; ++i) {
        clock_.advance(ms);
        qorex::Host::instance().frame(dt);
    }
}

void Harness::advance(long long ms, double dt) {
    const auto step = static_cast<long long>(std::llround(dt * 1000.0));
    for (long long passed = 0; passed < ms; passed += step) runFrames(1, dt);
}

void Harness::injectPacket(int command, std::string_view body) {
    qorex::ClientSink::GetInstance()->InjectPacket(command, body);
}

const std::vector<qorex::Packet>& Harness::sentPackets() const {
    return qorex::ClientSink::GetInstance()->SentPackets();
}

void Harness::clearSentPackets() {
    qorex::ClientSink::GetInstance()->ClearSentPackets();
}

qorex::RecordingDevice& Harness::device() {
    return qorex::PlatformBridge::GetInstance()->Recorder();
}

bool Harness::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds max) {
    auto* sink = qorex::ClientSink::GetInstance();
    const auto deadline = std::chrono::steady_clock::now() + max;
    for (;;) {
        qorex::Host::instance().frame(0.0);
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        sink->waitForNetwork(std::chrono::milliseconds(20));
    }
}

}  // namespace polis::test
