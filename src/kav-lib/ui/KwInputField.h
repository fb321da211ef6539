#pragma once

#include "KwMetinAlani.h"

#include <QColor>

// A complete decoration; when a field is given one, its own decoration parameters are unused.
struct KwInputDekor
{
    QString labelText;
    QString hintText;
    QIcon prefixIcon;
    QIcon suffixIcon;
    QString stil;
};

// The general outlined text field.
class KwInputField : public KwMetinAlani
{
    Q_OBJECT
public:
    // The maxLength that stands for no limit.
    static constexpr int sinirsiz = 123;

    struct Ayarlar
    {
        QString value;
        QString labeltext;
        QString hintText;
        QString style;
        QIcon fieldIcon;
        QIcon suffix;
        bool password = false;
        bool selectAll = false;
        int maxLength = sinirsiz;
        int minLines = 1;
        int maxLines = 1;
        std::optional<KwKlavye> keyboardType;
        QValidator *inputFormatters = nullptr;
        Qt::Alignment textAlign = Qt::AlignLeading;
        bool enabled = true;
        std::optional<KwInputDekor> decoration;
        double contentPadding = 24.0;
        bool filled = false;
        QColor fillColor = QColor(255, 255, 255, 179);
        QString border;
        QString enabledBorder;
        QString focusedBorder;
        double borderRadius = 8.0;
        std::function<void(QString)> onChange;
        std::function<void(QString)> onSubmit;
        std::function<void(QString)> onFocusChange;
    };

    explicit KwInputField(Ayarlar a, QWidget *parent = nullptr);
    static Yapi yapi(const Ayarlar &a);
};
