// The native shader programs, and the particle effect made by file name.
#include "qorex/CQXGLProgramManager.h"

#include "engine/Particles.h"
#include "qorex/CParticleManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CoreReset.h"

#include <algorithm>

namespace qorex {

CQXGLProgramManager* CQXGLProgramManager::GetInstance() {
    static CQXGLProgramManager manager;
    return &manager;
}

void CQXGLProgramManager::AddQXGLProgram(std::string_view vertexFile, std::string_view fragmentFile,
                                         std::string_view name) {
    Program program{std::string(name), std::string(vertexFile), std::string(fragmentFile)};
    // The history takes a copy first, because the program itself is moved into the lookup list
    // below.
    registrations_.push_back(program);
    auto it = std::find_if(programs_.begin(), programs_.end(),
                           [&](const Program& p) { return p.name == name; });
    // Names stay unique in the lookup list while the history grows: registering A, B and A again
    // leaves two programs and three registrations.
    if (it != programs_.end()) {
        *it = std::move(program);
    } else {
        programs_.push_back(std::move(program));
    }
}

const CQXGLProgramManager::Program* CQXGLProgramManager::GetProgram(std::string_view name) const {
    auto it = std::find_if(programs_.begin(), programs_.end(),
                           [&](const Program& p) { return p.name == name; });
    // The pointer leads into the vector, so adding another program or a reset can invalidate it;
    // look it up again instead of keeping it.
    return it == programs_.end() ? nullptr : &*it;
}

void CQXGLProgramManager::reset() {
    programs_.clear();
    registrations_.clear();
}

std::shared_ptr<engine::ParticleSystem> CQXUtils::CreateParicleByName(std::string_view file,
                                                                      bool loop) {
    // The effect joins the particle manager's list, so ClearAllParticles takes it away too, and a
    // file name refused there comes back as nullptr.
    return CParticleManager::GetInstance()->CreateParticleEffect(file, loop);
}

namespace {
CoreResetRegistrar resetPrograms([] { CQXGLProgramManager::GetInstance()->reset(); });
}  // namespace

}  // namespace qorex
