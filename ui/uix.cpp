/*
 * Updates the canvases once, then walks the subtree depth first to bring nested layouts up to date
 * in one call.
 */
#include "ui/uix.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace tg {

void UIX::UpdateLayout(engine::GameObject* xform) {
  engine::Canvas::ForceUpdateCanvases();
  UpdateLayout_Internal(xform);
}

void UIX::UpdateLayout_Internal(engine::GameObject* xform) {
  if (!xform) return;
  // A parent's size can depend on its children's, so theirs must be settled first.
  for (engine::GameObject* child : xform->children()) UpdateLayout_Internal(child);
  for (engine::LayoutGroup* group : xform->GetComponents<engine::LayoutGroup>()) {
    group->CalculateLayoutInputVertical();
    group->CalculateLayoutInputHorizontal();
  }
  // Fitters come after the groups, whose fresh preferred sizes they apply.
  for (engine::ContentSizeFitter* fitter : xform->GetComponents<engine::ContentSizeFitter>()) {
    fitter->SetLayoutVertical();
    fitter->SetLayoutHorizontal();
  }
}

}  // namespace tg
