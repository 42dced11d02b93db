// The native shader programs: compiled from a vertex and a fragment program file and registered
// under a name. Headless nothing is compiled; the manager keeps what was registered, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorex {

class CQXGLProgramManager {
  public:
    struct Program {
        std::string name;
        std::string vertexFile;
        std::string fragmentFile;
    };

    static CQXGLProgramManager* GetInstance();

    // Registers a program under `name`, replacing one of the same name.
    void AddQXGLProgram(std::string_view vertexFile, std::string_view fragmentFile,
                        std::string_view name);
    const Program* GetProgram(std::string_view name) const;
    // Every registration in the order made (a replacement counts again).
    const std::vector<Program>& Registrations() const { return registrations_; }

    void reset();

  private:
    CQXGLProgramManager() = default;
    std::vector<Program> programs_;
    std::vector<Program> registrations_;
};

}  // namespace qorex
