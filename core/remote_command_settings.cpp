/*
 * Runs the support packs addressed to this installation and marks each one in the preferences so
 * that it is not run again. A pack's commands are applied in order, each turned into a typed
 * argument and passed to the developer switches, the player's progress or the leagues. A command
 * that cannot be carried out is logged or skipped and does not stop the rest.
 */
#include "core/remote_command_settings.h"

#include "core/develop_mode.h"
#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/i_league_controller.h"
#include "core/multiplayer_settings.h"
#include "core/service_settings.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

void RemoteCommandSettings::CheckNewRemoteCommands() const {
  const std::string installId = ServiceSettings::GetUserGUID();
  for (const RemoteCommandPack& pack : remoteCommandPacks)
    if (pack.playerId == installId && IsNewPack(pack.packId)) ApplyCommandPack(pack);
}

bool RemoteCommandSettings::IsNewPack(const std::string& packId) {
  bool isNew = engine::PlayerPrefs::GetInt("RemoteCommand_" + packId, 0) == 0;
  engine::Log::Info(engine::Format("RemoteCommand is new:{0}", isNew));
  return isNew;
}

void RemoteCommandSettings::ApplyCommandPack(const RemoteCommandPack& pack) {
  engine::Log::Info("Apply commandPack [" + pack.packId + "]");
  for (const RemoteCommand& command : pack.commands) ApplyCommand(command);
  // The mark comes after the commands: a run cut short in between repeats the whole pack next
  // time. It is set even if single commands were skipped.
  SavePack(pack);
}

void RemoteCommandSettings::SavePack(const RemoteCommandPack& pack) {
  engine::PlayerPrefs::SetInt("RemoteCommand_" + pack.packId, 1);
}

void RemoteCommandSettings::ApplyCommand(const RemoteCommand& command) {
  // Both targets stay null when there is no hub or it has no game objects; the overload below
  // checks for that.
  Targets targets;
  if (GameManager* hub = GameManager::Find()) {
    if (IGameObjects* objects = hub->GameObjects()) {
      targets.progress = objects->PlayerProgress();
      targets.leagues = objects->LeagueController();
    }
  }
  ApplyCommand(command, targets);
}

void RemoteCommandSettings::ApplyCommand(const RemoteCommand& command, const Targets& targets) {
  engine::Log::Info(engine::Format("Apply command [{0}], value: {1}", command.commandType, command.value));
  // A value that is no integer is no value at all: it must not move the player to level 0.
  int intArg = -1;
  bool boolArg = false;
  // The declared type decides: "12" as intValue gives 12, but the same text as stringValue leaves
  // -1, as does a text that is no integer.
  if (command.valueType == ValueType::intValue) intArg = engine::ParseInt(command.value).value_or(-1);
  // Text that is no boolean reads as false, so a switch command with such a value turns its switch
  // off.
  if (command.valueType == ValueType::boolValue) boolArg = engine::ParseBool(command.value).value_or(false);

  switch (command.commandType) {
    case RemoteCommandType::turnMultiplayer:
      // One command sets both switches, so the backend and the real duel go on or off together.
      MultiplayerSettings::TurnDevBackend(boolArg);
      MultiplayerSettings::TurnDevRealDuel(boolArg);
      break;
    case RemoteCommandType::setCurrentLevel:
      // Here -1 means no usable number, and the level stays as it is.
      if (intArg != -1) {
        if (targets.progress)
          targets.progress->SetCurrentLevelId(intArg);
        else
          engine::Log::Warning("RemoteCommand: прогресс кроссворда недоступен, уровень не изменён");
      }
      break;
    case RemoteCommandType::turnDevMode:
      DevelopMode::TurnDevelopMode(boolArg);
      break;
    case RemoteCommandType::setCurrentLeague: {
      // No check for -1 here: the id goes to the controller, and its false answer is logged as a
      // league not found.
      if (!targets.leagues) {
        engine::Log::Warning("RemoteCommand: лиги недоступны, лига не изменена");
      } else if (!targets.leagues->CreateNewLeagueById(intArg)) {
        engine::Log::Error(
            engine::Format("RemoteCommand: лига с id {0} не найдена, команда пропущена", intArg));
      }
      break;
    }
    case RemoteCommandType::none:
      // A type this build does not know reads as none; the pack is still stored as applied.
      engine::Log::Warning(engine::Format(
          "RemoteCommand: неизвестный тип команды, команда пропущена (value: {0})", command.value));
      break;
  }
}

}  // namespace tg
