#pragma once

#include "musteri_tahsilat_odeme/OrtakHarita.h"

#include <QDateTime>
#include <QHash>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwMetinAlani;
class QPushButton;
class QVBoxLayout;

// The form of one cheque or bill of a collection. It edits the entry screen's map in
// place and stores nothing; confirming hands the map back after the due-date checks.
//
// Registry arguments: cekSenetBilgi (the entry's map, an OrtakHarita or a plain map that
// is copied), cari (the customer as a map), islemTarihi (the entry's operation date; the
// tolerance counts from it, from now when absent).
class MusteriCekSenetPage : public QWidget
{
    Q_OBJECT
public:
    MusteriCekSenetPage(OrtakHarita cekSenetBilgi, QVariantMap cari,
        std::optional<QDateTime> islemTarihi = std::nullopt, QWidget *parent = nullptr);

    // The identity or tax number follows the endorsement: the customer's while not endorsed.
    void cekSenetTckDoldur();
    QCoro::Task<void> islemiTamamla();
    void ciroSecildi(const QVariant &deger);
    void vadeTarihiYaz(const QDate &tarih);

    KwMetinAlani *alan(const QString &anahtar) const { return m_alanlar.value(anahtar); }
    QPushButton *vadeDugmesi() const { return m_vade; }
    const QVariantMap &bilgi() const { return *m_bilgi; }

private:
    QCoro::Task<void> vadeSec();
    void ciroKutusunuCiz();
    QDateTime vade() const;

    OrtakHarita m_bilgi;
    QVariantMap m_cari;
    std::optional<QDateTime> m_islemTarihi;
    QHash<QString, KwMetinAlani *> m_alanlar;
    QPushButton *m_vade;
    QVBoxLayout *m_ciroYeri;
};
