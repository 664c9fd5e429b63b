// The hand log: one recorded hand at a time, told in words, with every seat's cards as dealt and
// as held after the exchange. It opens on the latest hand and follows the game while it shows
// the latest one; Previous and Next (or the arrow keys) step through the session, the session
// picker goes to another session, and Export CSV writes the session's actions to a file.
#pragma once

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

#include "ui/HistoryWindow.h"
#include "ui/history/HistoryStore.h"

class QComboBox;
class QFileDialog;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;

namespace zandrel {

class HandLogWindow : public HistoryWindow {
    Q_OBJECT
  public:
    // The window's size at scale 1.
    static constexpr QSize kDesignSize{640, 600};

    explicit HandLogWindow(const HistoryStore& store, QWidget* parent = nullptr);

    // Reads the sessions and the chosen session's hands again. While the latest hand was shown
    // (or none), the latest one is shown afterwards.
    void Refresh();
    // Fonts, card pictures and the window's size at the table's scale.
    void ApplyScale(qreal scale);

    // Steps through the session; false at its end.
    bool ShowPrevious();
    bool ShowNext();

    qint64 ChosenSession() const;
    // Which hand of the session is shown, from 0; -1 when the session has none.
    int Position() const { return position_; }
    int HandCount() const { return static_cast<int>(handIds_.size()); }
    // The hand shown, when there is one.
    const std::optional<StoredHand>& Shown() const { return shown_; }
    // The lines of the hand shown, as listed.
    QStringList Lines() const;

    // Asks for a file (a window of its own, not modal) and exports the chosen session to it.
    void ChooseExportFile();
    // Exports the chosen session; what happened is told in the window's status line.
    bool ExportTo(const QString& file);

  private:
    void LoadSession();
    void ShowAt(int position);
    void ShowCards();
    void SetCard(QLabel* label, int id);

    const HistoryStore& store_;
    QList<qint64> handIds_;
    int position_ = -1;
    std::optional<StoredHand> shown_;

    QComboBox* sessions_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* export_;
    QLabel* counter_;
    QLabel* title_;
    std::array<QLabel*, 4> names_{};
    std::array<std::array<QLabel*, 5>, 4> dealt_{};
    std::array<std::array<QLabel*, 5>, 4> held_{};
    std::array<QLabel*, 4> results_{};
    QListWidget* lines_;
    QLabel* status_;
    QPointer<QFileDialog> exportDialog_;
};

}  // namespace zandrel
