// A button widget: one picture (optionally a pressed and a disabled one),
// pressed by a touch that begins on its rectangle, clicked when the touch
// ends still on it. With the press action on, the picture grows by the zoom
// scale while pressed (zoom 0.01: to 101 %). A scroll view around it lets
// go of the press when the finger starts to drag, so a drag never clicks.
// A pressed button takes the finger: listeners under it do not hear it.
// The content size is the normal picture's; the anchor is the centre. Its
// opacity (and every fade of it) reaches its pictures; other children the
// game adds keep their own opacity, as under any node.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/touch_target.h"

namespace vz {

class Button : public Node {
 public:
  using Callback = std::function<void(Node* sender)>;

  Button();
  // Pictures by asset name; "" = none (the normal picture is shown instead).
  static Ref<Button> create(const std::string& normalImage, const std::string& pressedImage = "",
                            const std::string& disabledImage = "");

  void loadTextureNormal(const std::string& file);
  void loadTexturePressed(const std::string& file);
  void loadTextureDisabled(const std::string& file);

  void setClickCallback(Callback callback) { click_ = std::move(callback); }
  // The picture zooms by the zoom scale while pressed (off by default).
  void setPressedActionEnabled(bool on);
  void setZoomScale(float scale);
  float zoomScale() const { return zoomScale_; }
  // Off: the button takes no touches at all (a decoration).
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Off: shows the disabled picture and takes no touches.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  bool isHighlighted() const { return highlighted_; }
  // Lets go of a press without clicking (a scroll view's drag).
  void cancelPress();

  Sprite* normalImage() const { return normal_.get(); }
  void setOpacity(uint8_t opacity) override;

  void onEnter() override;
  void cleanup() override;

 private:
  bool takes(Vec2 worldPoint) const;
  void setHighlighted(bool on);
  void showState();
  void replace(Ref<Sprite>& slot, const std::string& file);
  void began(const Touches& touches);
  void moved(const Touches& touches);
  void ended(const Touches& touches, bool cancelled);

  Ref<Sprite> normal_, pressed_, disabled_;
  Callback click_;
  bool pressedAction_ = false;
  float zoomScale_ = 0.1f;
  bool touchEnabled_ = true;
  bool enabled_ = true;
  bool highlighted_ = false;
  TrackedTouch touch_;
  WidgetListener listener_;
};

}  // namespace vz
