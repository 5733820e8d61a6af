/*
 * Makes the parts that panels share, in one look. A caller starts with panelRoot, puts a card on
 * it and hangs text and word buttons on the card; starIcon instead dresses an element the caller
 * already has. Each function returns what it made, so the caller can move it or connect it
 * further.
 */
#include "scenes/PanelKit.h"

#include "pieces/EffectStar.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "scenes/GameArt.h"
#include "scenes/SceneKit.h"

namespace panelkit {

namespace {
constexpr float kButtonBorder = 44;
constexpr float kCardBorder = 40;
}  // namespace

qv::SceneObject& panelRoot(qv::Engine& e, qv::SceneObject& canvas, const char* name) {
  qv::SceneObject& panel = kit::element(e, name, canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  panel.getComponent<qv::RectTransform>()->stretch();
  qv::UiImage& dim = kit::image(panel, qv::Sprite{}, kDim);
  dim.setRaycastTarget(true);
  panel.addComponent<qv::Panel>();
  // The panel comes back inactive, so the caller can fill it unseen and has to activate it to show
  // it.
  panel.setActive(false);
  return panel;
}

qv::SceneObject& card(qv::Engine& e, const GameArt& art, qv::SceneObject& panel, qv::Vec2 offset, qv::Vec2 size) {
  qv::SceneObject& o = kit::element(e, std::string(panel.name()) + "Card", panel, {0.5f, 0.5f}, offset, size);
  kit::image(o, art.panel(), kCard).setSliced(kCardBorder);
  return o;
}

qv::UiLabel& text(qv::Engine& e, qv::SceneObject& parent, const std::string& name, qv::Vec2 anchor, qv::Vec2 offset,
                  qv::Vec2 size, const std::string& words, float fontSize, qv::Color color) {
  return kit::label(kit::element(e, name, parent, anchor, offset, size), words, fontSize, color);
}

qv::SceneObject& wordButton(qv::Engine& e, const GameArt& art, qv::SceneObject& parent, const char* name,
                            qv::Vec2 offset, qv::Vec2 size, qv::Color color, const std::string& words,
                            std::function<void()> onClick) {
  // The offset counts from the middle of the parent's bottom edge; a caller who wants another
  // anchor places the button again afterwards.
  qv::SceneObject& o = kit::element(e, name, parent, {0.5f, 0}, offset, size);
  kit::button(o, art.panel(), color, std::move(onClick));
  o.getComponent<qv::UiImage>()->setSliced(kButtonBorder);
  // The words keep 30 free at each side and take their font size from the height: a button 150
  // high gets 54.
  text(e, o, std::string(name) + "Text", {0.5f, 0.5f}, {0, 4}, {size.x - 60, size.y - 30}, words, size.y * 0.36f);
  return o;
}

EffectStar& starIcon(qv::SceneObject& icon, const GameArt& art) {
  auto& star = icon.addComponent<EffectStar>();
  star.rectTransform = icon.getComponent<qv::RectTransform>();
  star.starOn = art.star(true);
  star.starOff = art.star(false);
  // The icon starts as the empty slot, while the component keeps both sprites to switch between.
  star.img = &kit::image(icon, star.starOff);
  return star;
}

}  // namespace panelkit
