/*
 * Fills a child label with as many underscores as match the width of the object's own text,
 * finding the label in Awake and measuring both in Start.
 */
#include "account/zid/CustomTextUnderline.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

PD_COMPONENT(CustomTextUnderline);

void CustomTextUnderline::Awake() {
  if (engine::Transform* t = gameObject()->transform().Find("underline"))
    linkText = engine::Ref<engine::Label>(t->gameObject()->GetComponent<engine::Label>());
}

int CustomTextUnderline::UnderscoreCount(float textWidth, float underscoreWidth) {
  if (underscoreWidth <= 0) return 1;
  // A width of 50 over 20 gives 2.5 and so 2 underscores; 70 over 20 gives 3.5 and so 4.
  const double n = std::nearbyint(static_cast<double>(textWidth) / underscoreWidth);  // to even
  return n >= 2 ? static_cast<int>(n) : 1;
}

void CustomTextUnderline::Start() {
  auto* own = gameObject()->GetComponent<engine::Label>();
  if (!linkText || !own) return;
  // A single underscore goes in first so that preferredWidth() below measures one unit.
  linkText->SetText("_");
  const int n = UnderscoreCount(own->preferredWidth(), linkText->preferredWidth());
  linkText->SetText(std::string(static_cast<size_t>(n), '_'));
}
