/*
 * Declares a search row set up entirely by one settings struct, which the bar keeps so that its
 * signal handlers can reach the callbacks.
 */
#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

// The search field above a list. It only reports the text and the button presses.
class KwSearchBar : public QFrame
{
    Q_OBJECT
public:
    struct IkonButonu
    {
        QIcon icon;
        QColor iconColor;
        // Becomes the button's object name and the argument of onIconPressed, so it should differ
        // between buttons.
        QString iconID;
    };
    struct Ayarlar
    {
        bool asCard = true;
        std::optional<int> bottomMargin;
        QList<IkonButonu> icons;
        std::function<void(QString)> onSubmit;
        std::function<void(QString)> onChanged;
        std::function<void(QString)> onIconPressed;
        std::optional<bool> submitOnSearchIcon;
        QWidget *suffix = nullptr;
        QWidget *prefix = nullptr;
        QString text; // the text the field starts with
    };

    explicit KwSearchBar(Ayarlar a, QWidget *parent = nullptr);

    // The bottom margin: a card gets 10 unless told otherwise, a strip gets 0 even if a margin is
    // given, so (false, 24) yields 0.
    static int altBosluk(bool asCard, std::optional<int> bottomMargin)
    {
        return asCard ? bottomMargin.value_or(10) : 0;
    }
    QLineEdit *alan() const { return m_alan; }
    // Null when a prefix was given, as no search button is made then.
    QToolButton *araButonu() const { return m_ara; }

private:
    Ayarlar m_a;
    QLineEdit *m_alan;
    QToolButton *m_ara = nullptr;
};
