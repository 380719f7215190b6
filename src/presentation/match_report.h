#pragma once
// The match report: one picture of the result, both scorecards and the four
// charts, drawn on the processor so that it can be made headless as well as
// from the result screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/match_result.h"
#include "render/canvas.h"

namespace game {

inline constexpr int kReportWidth = 1600;
inline constexpr int kReportHeight = 1000;

// The report of the match as the match state and the scorecard hold it now.
std::unique_ptr<render::Canvas> drawMatchReport(const MatchResult& result);

// Writes it as a PNG at `path`; false and why in `error`.
bool writeMatchReport(const MatchResult& result, const std::string& path, std::string& error);

// The name a report of now takes in the data folder: "match-report-20270104-093012.png".
std::string reportFileName();

}  // namespace game
