/*
 * Declares a text field whose whole appearance and behaviour is fixed at construction by one
 * settings struct, which the static yapi() translates for the base class.
 */
#pragma once

#include "KwMetinAlani.h"

#include <QColor>
#include <QMargins>

// A text field with an outlined or an underlined ("form") look and a label element.
class KwInputFieldV2 : public KwMetinAlani
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        QString initialValue;
        QString hintText;
        QString labeltext;
        // When set, it replaces labeltext in both looks.
        QWidget *label = nullptr;
        QIcon prefixIcon;
        QIcon suffixIcon;
        // Handed over with the settings: with formDesign the constructor deletes it, so the caller
        // must not use the pointer afterwards.
        QWidget *suffix = nullptr;
        bool password = false;
        bool selectAll = false;
        int minLines = 1;
        int maxLines = 1;
        std::optional<KwKlavye> keyboardType;
        Qt::Alignment textAlign = Qt::AlignLeading;
        bool enabled = true;
        double contentPadding = 24.0;
        // Read only in the outlined look, where its padding rule is appended after the one built
        // from contentPadding.
        std::optional<QMargins> contentPaddingEdge;
        std::optional<int> maxLength;
        bool formDesign = false;
        bool filled = false;
        QColor fillColor = QColor(255, 255, 255, 179);
        QString border;
        QString enabledBorder;
        QString focusedBorder;
        std::function<void(QString)> onChanged;
        std::function<void(QString)> onSubmit;
        std::function<void(QString)> onFocusChange;
    };

    explicit KwInputFieldV2(Ayarlar a, QWidget *parent = nullptr);
    static Yapi yapi(const Ayarlar &a);
};
