#include "play/BotSkill.h"

BotSkill BotSkill::strong() { return {}; }

BotSkill BotSkill::human() {
  BotSkill skill;
  skill.name = "human";
  skill.bounces = 2;
  skill.aimNoiseDegrees = 2;
  skill.reactionFrames = 36;  // about 0.6 s at 60 frames a second
  skill.reactionSpread = 30;
  return skill;
}

std::optional<BotSkill> BotSkill::named(std::string_view name) {
  for (const BotSkill& skill : {strong(), human()})
    if (skill.name == name) return skill;
  return std::nullopt;
}
