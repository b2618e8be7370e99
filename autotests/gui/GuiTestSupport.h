#pragma once

#include <QStringList>
#include <functional>

class QComboBox;

namespace calvaro {

// Answers every message box that the application shows during `action`, remembering its text.
QStringList AnswerMessageBoxesWhile(const std::function<void()>& action);

QStringList ItemsOf(const QComboBox& combo);

} // namespace calvaro
