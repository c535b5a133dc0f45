#pragma once
// An advert service that writes down what it is asked and closes its advert when told to.
#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace gf::test {

class RecordingAds : public AdService {
public:
  bool ready = true;
  std::string offer = "advert";  // the placement's content; empty: nothing showable
  std::vector<std::string> calls;
  std::function<void(AdResult)> pending;

  void initialize(std::string_view gameId, bool testMode) override {
    calls.push_back("initialize " + std::string(gameId) + (testMode ? " test" : ""));
  }
  bool isReady(std::string_view) const override { return ready; }
  std::string content(std::string_view) const override { return offer; }
  void show(std::string_view placement, std::function<void(AdResult)> done) override {
    calls.push_back("show " + std::string(placement));
    pending = std::move(done);
  }
  int shows() const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind("show", 0) == 0;
    return n;
  }
  void close(AdResult r = AdResult::Finished) {
    auto done = std::move(pending);
    pending = nullptr;
    if (done) done(r);
  }
};

}  // namespace gf::test
