/*
 * Declares a text field whose optional settings travel in one struct.
 */
#pragma once

#include "KwMetinAlani.h"

// A minimal underlined field with a label element and one change callback.
class KwTextFormField : public KwMetinAlani
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        std::optional<bool> enabled;
        QString hintText;
        bool password = false;
        QIcon prefixIcon;
        QIcon suffixIcon;
    };

    KwTextFormField(const QString &metin, QWidget *label, std::function<void(QString)> onChanged, Ayarlar a,
        QWidget *parent = nullptr);
    // Inside the class, the initialisers of Ayarlar rule out a default argument Ayarlar(), so this
    // overload supplies the defaults.
    KwTextFormField(const QString &metin, QWidget *label, std::function<void(QString)> onChanged)
        : KwTextFormField(metin, label, std::move(onChanged), Ayarlar())
    {
    }
};
