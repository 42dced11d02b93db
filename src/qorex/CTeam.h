// A team (one troop group) of an army: so far how many squads and figures it shows.
#pragma once

namespace qorex {

class CTeam {
  public:
    // The receiver keeps the whole part of the figure count.
    void SetTeamDisplayData(int squads, double figures) {
        squads_ = squads;
        figures_ = static_cast<int>(figures);
    }
    int GetSquads() const { return squads_; }
    int GetFigures() const { return figures_; }

  private:
    int squads_ = 0;
    int figures_ = 0;
};

}  // namespace qorex
