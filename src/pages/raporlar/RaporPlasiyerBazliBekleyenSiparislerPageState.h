#pragma once

#include "RaporSayfasiBack.h"

#include <QDateTime>
#include <optional>

// The order lines the ERP has not fully shipped, for a salesman (or a set), a source
// warehouse and a period, with their built texts.
class RaporPlasiyerBazliBekleyenSiparislerPageState : public RaporSayfasiBack
{
public:
    RaporPlasiyerBazliBekleyenSiparislerPageState(std::optional<qint64> salesmanRef,
        std::optional<QList<qint64>> satisElemanIdList, QDateTime simdi = QDateTime::currentDateTime());

    // Given by the day-end page: the reference is fixed and the page offers no choice.
    const bool plasiyerSabit;
    std::optional<qint64> salesmanRef;
    QList<qint64> satisElemanIdList;
    QVariantMap depoFiltre;
    QDateTime tarih1;
    QDateTime tarih2;
    QList<QVariantMap> plasiyerler;
    QList<QVariantMap> depolar;

    void plasiyerListeGetir();
    void depoListesiGetir();
    // The drop-down's value text; "Seçiniz" (-1) and what is no number leave no salesman.
    void plasiyerSecildi(const QString &deger);
    void depoSecildi(const QString &deger);
    // A date field's value; typed text that is no date keeps the date.
    static void tarihDegisti(QDateTime &hedef, const QVariant &deger);
    qint64 plasiyer() const { return salesmanRef.value_or(-1); }

    KavHttp::Form form() const override;

    // The row texts each column shows, written into the row.
    static void hucreleriDoldur(QVariantMap &satir);
    // A price or amount in the order's currency: divided by TRRATE when that is above 1.
    static double kurlu(const QVariantMap &satir, double deger);
    static QString sevkDurumu(const QVariant &status);
    static QString indirimBilgi(const QVariant &json);
    static QString agirlik(const QVariantMap &satir);
    QString plasiyerAdi(const QVariant &ref) const;
    static KwCells sutunlar();

protected:
    void satirlarAlindi() override;
};
