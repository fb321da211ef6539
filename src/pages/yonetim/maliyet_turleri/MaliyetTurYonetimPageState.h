#pragma once

#include "KavHttp.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// Which cost basis the service uses for each product. The products come from the local
// item view, the chosen types from the service; each choice is sent at once. No widget code.
class MaliyetTurYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit MaliyetTurYonetimPageState(QObject *parent = nullptr);

    QString aramaMetni;
    QList<QVariantMap> urunler;
    QList<QVariantMap> maliyetTurleri;
    // ID, ITEMREF, KODU, ADI, COSTTYPE: one per product found.
    QList<QVariantMap> satirlar;
    // False until a fetch of the chosen types has succeeded: the grid then shows no types
    // and nothing is sent, so a product is never set back to the first type by mistake.
    bool turlerAlindi = false;

    // {ID, NAME}: 1 "Son Satınalma", 2 "Tanımlı Fiyat", 3 "Ortalama Maliyet", 4 "Cost Çalıştırılacak"
    static QVariantList turler();

    void initState();
    void stoklariGetir();
    QCoro::Task<void> maliyetTurleriniGetir();
    QVariantMap maliyetTuruGetir(const QVariantMap &urun) const;
    // The row of grid position satir gets the type; nothing without the recipe right or
    // before the types were read.
    QCoro::Task<void> turSec(int satir, qint64 tur);
    // The service's answer to the choice; basarili() when it took it.
    QCoro::Task<IslemSonucu> maliyetTuruKaydet(QVariantMap satir);

Q_SIGNALS:
    void degisti();

private:
    void satirlariKur();
    quint64 m_istek = 0;
    int m_bekleyenGetirme = 0;
    // the answer of the last failed fetch, told again when a choice is refused for it
    IslemSonucu m_getirmeCevabi;
    KavHttp m_http;
    KavHttp m_kayit;
};
