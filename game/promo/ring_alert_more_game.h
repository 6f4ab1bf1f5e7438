// The more-games popup (z 101, tag 1001): a scrolling list of the maker's
// games, loaded from the promotion web service.
#pragma once

#include "engine/scene/layer.h"

class RingAlert_MoreGame : public vz::Layer {
 public:
  static vz::Ref<RingAlert_MoreGame> create();
  bool init() override;
};
