// Prompt and notification texts named by SettName::textSettings. No settings field holds such a
// document and nothing reads it; the defaults are its whole content.
#pragma once

#include <string>
#include <vector>

#include "core/settings_document.h"

namespace tg {

struct TextSettings {
  struct NotificationText {
    std::string type;
    std::string title;
    std::string message;
    TG_RECORD(type, title, message)
  };

  std::string rateQuestion = "Вам нравится наша игра?";
  std::string rate = "Да";
  std::string later = "Нет";
  std::vector<NotificationText> notificationTexts = {
      {"test", "Тест", "Тестовое уведомление"},
      {"day1", "Загляните к нам!", "Новые слова уже ждут вас."},
      {"day3", "Аквариум скучает", "Рыбки ждут вас в аквариуме."},
      {"day7", "Прошла неделя", "Пора решить новый кроссворд."},
      {"day14", "Мы соскучились", "Возвращайтесь к кроссвордам."},
      {"day28", "Давно не виделись", "Вас ждут новые уровни."},
  };
  TG_RECORD(rateQuestion, rate, later, notificationTexts)
  TG_SETTINGS_JSON()
};

}  // namespace tg
