#pragma once

#include "HedefAnalizBack.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class QWidget;

// One salesman target being edited: its parent, name, salesmen, period and, once saved,
// its lines.
class PlasiyerHedefYonetimPageState
{
public:
    explicit PlasiyerHedefYonetimPageState(
        std::optional<QVariantMap> hedef, QDate bugun = QDate::currentDate());

    const bool yeni;
    QString baslik;
    QVariantMap kayit;
    std::optional<QVariantMap> ustHedef;
    // SLSMAN_REF values, as the multiple choice holds them.
    QVariantList secilenler;
    QVariantList kullanicilar;
    QList<QVariantMap> detaylar;

    void kullanicilariGetir();
    QCoro::Task<void> detaylariGetir();
    // The parent named by PARENT_ID; none (and PARENT_ID kept) when it cannot be read.
    QCoro::Task<void> ustHedefGetir();
    // What the parent picker handed back; nothing leaves the parent as it was.
    void ustHedefSecildi(const QVariant &secim);
    void ustHedefTemizle();
    // What a date field reported: a date is written as the service's date-time text; typed
    // text that is no date keeps the period as it was.
    void tarihDegisti(const QString &anahtar, const QVariant &deger);
    QDate tarih(const QString &anahtar, QDate bugun = QDate::currentDate()) const;

    QCoro::Task<bool> kaydet(QPointer<QWidget> editor);
    // Asks first; true when the line was deleted (the lines are then reloaded).
    QCoro::Task<bool> detaySil(QPointer<QWidget> baglam, QVariantMap detay);

    // "3,7," → {3, 7}; a piece that is no whole number (the empty one after the closing
    // comma among them) is skipped.
    static QVariantList satisElemanlariOku(const QString &metin);
    // {3, 7} → "3,7,"; none → ",".
    static QString satisElemanlariYaz(const QVariantList &secilenler);
    // The fixed module choices {ID, ADI}.
    static QVariantList moduller();
    // The module's name; empty for a number outside the choices.
    static QString modulAdi(const QVariant &modul);

    HedefAnalizBack back;
};
