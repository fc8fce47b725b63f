// Support command packs: a pack addressed to this installation's id runs once and changes its state.
#pragma once

#include <string>
#include <vector>

#include "core/settings_document.h"
#include "engine/format/enum_names.h"

namespace tg {

class IPlayerProgress;
class ILeagueController;

#define TG_REMOTE_COMMAND_TYPES(X) \
  X(none) X(turnMultiplayer) X(setCurrentLevel) X(turnDevMode) X(setCurrentLeague)

TG_ENUM(RemoteCommandType, TG_REMOTE_COMMAND_TYPES)

enum class ValueType { none, intValue, stringValue, boolValue };

struct RemoteCommand {
  RemoteCommandType commandType = RemoteCommandType::none;
  ValueType valueType = ValueType::none;
  std::string value;
  TG_RECORD(commandType, valueType, value)
};

struct RemoteCommandPack {
  std::string playerId;
  std::string packId;
  std::vector<RemoteCommand> commands;
  TG_RECORD(playerId, packId, commands)
};

struct RemoteCommandSettings {
  std::vector<RemoteCommandPack> remoteCommandPacks;
  TG_RECORD(remoteCommandPacks)
  TG_SETTINGS_JSON()

  static RemoteCommandSettings GetSettings() {
    return ReadSettingsDocument<RemoteCommandSettings>(SettName::remoteCommandSettings);
  }

  // Runs, in document order, the new packs addressed to this installation.
  void CheckNewRemoteCommands() const;
  static bool IsNewPack(const std::string& packId);
  static void ApplyCommandPack(const RemoteCommandPack& pack);
  // What a command changes; the hub's objects unless given.
  struct Targets {
    IPlayerProgress* progress = nullptr;
    ILeagueController* leagues = nullptr;
  };
  static void ApplyCommand(const RemoteCommand& command);
  static void ApplyCommand(const RemoteCommand& command, const Targets& targets);
  static void SavePack(const RemoteCommandPack& pack);
};

}  // namespace tg
