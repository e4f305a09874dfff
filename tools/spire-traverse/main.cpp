// spire-traverse: the traversal proof of the shipped tile templates. For every template and
// room, mirrored and not, and every pair of openings the route planner can join through it, it
// searches presses and releases of the game's player from the entry to the exit and prints a
// table: the piece, the pair, whether it was reached, the time of the way found and its moves
// ("!" marks a move that only works to the frame). Ends with the pairs proven out of all and the
// slowest ones; fails when a pair cannot be done or only frame-perfect.
//
//   spire-traverse [--only TEXT] [--budget N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/log.h"
#include "scenes/project_settings.h"
#include "support/traversal_proof.h"

int main(int argc, char** argv) {
  using namespace spire;
  std::string only;
  std::optional<int> budget;
  CommandLine cli("spire-traverse", "Proves every template's and room's openings can be passed by the player.");
  cli.text("--only", only, "TEXT", "prove only the pieces whose label holds this text")
      .integer("--budget", budget, "landings searched on from, per pair (default 30)", 1, 10000);
  if (auto rc = cli.parseMain(argc, argv)) return *rc;
  LogCapture quiet;  // the tile sets' loading chatter stays out of the table
  const auto t0 = std::chrono::steady_clock::now();
  traversalProof proof;
  if (budget) proof.maxExpansions = *budget;
  std::vector<proofRow> all;
  int placeRow = 1;
  std::printf("%-34s %-24s %-24s %-8s %8s  %s\n", "piece", "entry", "exit", "reached", "seconds", "moves");
  for (const traversalProof::piece& p : proof.pieces()) {
    if (!only.empty() && p.label.find(only) == std::string::npos) continue;
    for (const proofRow& r : proof.prove(p, placeRow++)) {
      std::printf("%-34s %-24s %-24s %-8s %8.2f  %s\n", r.piece.c_str(), r.entry.c_str(), r.exit.c_str(),
                  !r.reached ? "no" : r.framePerfect ? "frame" : "yes", r.seconds, r.inputs.c_str());
      all.push_back(r);
    }
  }
  int proven = 0, frame = 0;
  for (const proofRow& r : all) {
    proven += r.reached && !r.framePerfect;
    frame += r.reached && r.framePerfect;
  }
  std::vector<proofRow> slow = all;
  std::sort(slow.begin(), slow.end(), [](const proofRow& a, const proofRow& b) { return a.seconds > b.seconds; });
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("\nproven %d of %zu pairs (%d only frame-perfect, %zu not reached) in %.1f s\n", proven, all.size(), frame,
              all.size() - size_t(proven + frame), took);
  std::printf("slowest:\n");
  for (size_t i = 0; i < slow.size() && i < 5; ++i)
    std::printf("  %.2f s  %s %s -> %s\n", slow[i].seconds, slow[i].piece.c_str(), slow[i].entry.c_str(), slow[i].exit.c_str());
  return proven == int(all.size()) ? 0 : 1;
}
