#pragma once

#include <QIcon>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QToolButton;

// A picker tile: a small label, the chosen record's text (or a placeholder) and, when a
// record is chosen, a delete button.
class KwListTileSecim : public QWidget
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        QString title;
        QVariantMap record; // empty: nothing chosen
        QString key;
        QString placeholder = QStringLiteral("Seçmek için dokunun");
        QIcon icon;
        std::function<void()> onTap;
        std::function<void()> onClear;
        bool divider = false;
    };

    explicit KwListTileSecim(Ayarlar a, QWidget *parent = nullptr);
    QToolButton *silButonu() const { return m_sil; }

private:
    QToolButton *m_sil = nullptr;
};
