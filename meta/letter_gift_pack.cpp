/*
 * Shows a letter icon while reward packs are pending and pays out one pack for each press.
 * OpenLetter takes the first pending pack to ApplyGift, which credits its contents and records it
 * in one batch, and only then informs the profile, analytics and the reward window. A fish in the
 * pack is announced last, through the callback handed to the window. The envelope sprite for the
 * icon is drawn and registered here too.
 */
#include "meta/letter_gift_pack.h"

#include <vector>

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/player_profile.h"
#include "core/settings_controller.h"
#include "core/stat_controller.h"
#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "meta/aquarium_units.h"
#include "ui/reward_items_window.h"

namespace tg {

namespace {

constexpr double kFishAnnounceDelay = 0.5;

void AnnounceFish(int kind) {
  if (!GameManager::Parts().AnnounceNewFish(kind))
    engine::Log::Info(engine::Format("Рыба {0} в аквариуме; окна новой рыбы в этой сборке нет", kind));
}

}  // namespace

// The settings event, not a per-frame check, brings the icon back after CheckVisible has
// deactivated its own object.
void LetterGiftPack::Awake() {
  settingsUpdated_ =
      SettingsController::Current().onUpdateCompleted.Subscribe(this, [this](bool) { CheckVisible(); });
  CheckVisible();
}

void LetterGiftPack::CheckVisible() {
  gameObject()->SetActive(!RemoteRewardSettings::GetSettings().CheckRemoteRewards().empty());
}

void LetterGiftPack::OpenLetter() {
  // Asks for the pending packs afresh, since they may have changed since the icon was shown; with
  // none left the press only refreshes the icon.
  std::vector<RemoteRewardPack> pending = RemoteRewardSettings::GetSettings().CheckRemoteRewards();
  if (!pending.empty()) ApplyGift(pending.front());
  CheckVisible();
}

void LetterGiftPack::ApplyGift(const RemoteRewardPack& pack) {
  const RemoteRewardContents contents = RemoteRewardSettings::ReadGifts(pack);
  std::vector<GameEntity> items;
  for (const RemoteGift& line : contents.lines) items.push_back({line.t, line.v});
  // Checked before anything is written: leaving here keeps the pack unrecorded, so it can be
  // applied later. A pack with only a fish has no items and needs no wallet, so it goes on.
  if (!items.empty() && !GameManager::Instance().Wallet()) {
    engine::Log::Error("RemotePack [" + pack.packId + "]: кошелька ещё нет, пакет ждёт следующего раза");
    return;
  }
  {
    // The lines, the fish and the record of the pack: a stop keeps all of them or none.
    engine::PrefsBatch batch;
    RewardItemsWindow::Credit(items);
    if (contents.fish) {
      // Stored whether or not there is a stat controller; only the statistic below depends on one.
      AquariumUnits::StorePlayerAquariumUnit(
          StoredAquariumUnit(static_cast<AquariumUnitType>(*contents.fish), 0, true));
      if (StatController* stats = StatController::Get()) {
        stats->SetStatItem(1, StatItemType::GOT_FISH, true);
        stats->Save();
      }
    }
    RemoteRewardSettings::SavePack(pack);
  }
  // The batch has closed with the block above, so the listeners and the window below run after the
  // pack is recorded.
  engine::Log::Info("RemotePack [" + pack.packId + "] начислен");
  // The profile button's letter badge follows the packs still pending.
  PlayerProfile::OnUpdateProfile()();
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController()) {
    AnalyticsData data;
    data.Set(AnalyticsDataName::remoteGiftPackId, pack.packId);
    analytics->LogCustomEvent(AnalyticsEventName::remoteGift, data);
  }
  // Stays empty without a fish. Otherwise it captures the kind by value, because contents is gone
  // by the time the window closes.
  std::function<void()> onClose;
  if (contents.fish) {
    onClose = [kind = *contents.fish] {
      engine::Tween::DelayedCall(kFishAnnounceDelay, [kind] { AnnounceFish(kind); });
    };
  }
  // When the window does not show, nothing else would run the callback, so it is called here and
  // the fish is still announced. The second test matters because calling an empty std::function
  // throws.
  if (!RewardItemsWindow::ShowCredited(items, onClose) && onClose) onClose();
}

namespace {

// A sealed envelope: the pack's letter.
void Letter(engine::Pixmap& img, const engine::SpriteRequest&) {
  namespace pal = engine::palette;
  namespace sdf = engine::sdf;
  using engine::Paint;
  // Coordinates and lengths are fractions of the icon's square, so the drawing scales with the
  // image. Later shapes cover earlier ones: body, two folds, flap, seal.
  engine::IconSquare q(img);
  // The box reaches 0.28 either side of 0.54, from 0.26 to 0.82, which are the ends of its
  // gradient.
  FillShape(img, sdf::RoundedBox(q.At(0.5f, 0.54f), {q(0.4f), q(0.28f)}, q(0.06f)),
            Paint::Linear(pal::sandLight, pal::sand, q.At(0.5f, 0.26f), q.At(0.5f, 0.82f)));
  FillShape(img, sdf::Capsule(q.At(0.14f, 0.76f), q.At(0.42f, 0.56f), q(0.025f)),
            Paint::Solid(pal::sandDark));
  FillShape(img, sdf::Capsule(q.At(0.86f, 0.76f), q.At(0.58f, 0.56f), q(0.025f)),
            Paint::Solid(pal::sandDark));
  FillShape(img, sdf::Grow(sdf::Polygon({q.At(0.13f, 0.3f), q.At(0.87f, 0.3f), q.At(0.5f, 0.6f)}), q(0.03f)),
            Paint::Linear(pal::sand, pal::sandDark, q.At(0.5f, 0.3f), q.At(0.5f, 0.6f)));
  // The seal spans 0.47 to 0.65 vertically and so covers the flap's tip, which lies at 0.6 plus
  // 0.03 of growth.
  FillShape(img, sdf::Circle(q.At(0.5f, 0.56f), q(0.09f)),
            Paint::Radial(pal::coral, pal::coralDeep, q.At(0.48f, 0.53f), q(0.1f)));
}

}  // namespace

void RegisterLetterArt() {
  engine::SpriteArt& art = engine::Art();
  // The check lets this be called again without registering the sprite twice.
  if (!art.Has("icon-letter")) art.Register("icon-letter", Letter, true, 1);
}

}  // namespace tg
