#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The B2B portal's settings document: its built-in defaults, the option lists of its choice
// controls and how each control writes what the user enters. Paths name nested keys with
// dots: "sanalPos.netTahsilat.bayiID".
class AyarV604Belgesi
{
public:
    AyarV604Belgesi() = delete;

    // The placeholder text of the four home-page topics.
    static const QString &varsayilanTopicMetni();
    static QVariantMap varsayilan();

    // The stored document with every key and value as stored, the defaults filled in only
    // where a key is missing; nothing of a document shown before carries over to another
    // setting name.
    static QVariantMap yukle(const QVariantMap &kayitli);

    static QVariant deger(const QVariantMap &belge, const QString &yol);
    static void yaz(QVariantMap &belge, const QString &yol, const QVariant &deger);

    // The value a control shows: the stored one as text, or the fallback of a missing key.
    static QString gosterilen(const QVariantMap &belge, const QString &yol);

    // Text and password fields: the whole text, the empty one too.
    static void metinYaz(QVariantMap &belge, const QString &yol, const QString &metin);
    // Number fields: a whole number is stored; anything else keeps the value. True when stored.
    static bool sayiYaz(QVariantMap &belge, const QString &yol, const QString &metin);
    // Choices: the option's value as a number.
    static void secimYaz(QVariantMap &belge, const QString &yol, const QVariant &deger);
    // The single-choice dialog: a value not among the options (the dialog was closed) keeps it.
    static void tekSecimYaz(QVariantMap &belge, const QString &yol, const QVariantList &secenekler, int secilen);
    static void anahtarYaz(QVariantMap &belge, const QString &yol, bool acik);

    // The ticked values as stored: those stored before first, in their stored order, then
    // the newly ticked ones in the order ticked.
    static QVariantList cokluSecim(const QVariantList &kayitli, const QVariantList &isaretli);
    static void cokluSecimYaz(QVariantMap &belge, const QString &yol, const QVariantList &isaretli);

    // Constants boxes: the LOGICALREF of each stored row starts ticked; the stored list
    // becomes the whole constant rows ticked, in the constants' order.
    static QVariantList sabitIsaretleri(const QVariantList &kayitliSatirlar);
    static QVariantList sabitSatirlari(const QVariantList &sabitler, const QVariantList &isaretli);

    // Option lists: rows of ID (the value) and NAME (a language key).
    enum class Liste {
        EvetHayir,
        FiyatGosterme,
        DovizGosterim,
        UrunGosterim,
        UrunSiralama,
        SiparisTamamlama,
        OdemeSistemi,
        SayfaTasarimi,
        BelgeAlanlari,
        ListeSutunlari,
    };
    static QVariantList secenekler(Liste liste);
    // The print-design boxes: "Seçiniz" (-1), then the designs' ID and NAME.
    static QVariantList tasarimSecenekleri(const QVariantList &tasarimlar);
};
