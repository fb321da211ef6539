#pragma once

#include "KwDialogs.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// The price check: one product looked up online, its ERP price-list entries and their bulk
// update. No widget code.
class FiyatKontrolPageState : public QObject
{
    Q_OBJECT
public:
    explicit FiyatKontrolPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QVariantMap aramaParametreleri;
    // None until a product is found.
    std::optional<QVariantMap> urun;

    // MalzemeGuncelle 1: the prices can be edited and sent.
    static bool guncelleyebilir();
    // UNITLINE_NAME, "  /  %" and VAT as it came.
    static QString birimKdv(const QVariantMap &urun);

    QVariantList fiyatListesi() const;

    QCoro::Task<void> stokAra(QString metin);
    QCoro::Task<void> barkodOkut();
    void detayEkle(QVariantMap satir);
    // The price taken from entry i's number field.
    void fiyatYazildi(int i, double fiyat);
    QCoro::Task<void> fiyatGuncelle();
    QCoro::Task<void> stokDepoDurumu();
    void aramaParametreleriniSakla();

Q_SIGNALS:
    void degisti();

private:
    void fiyatListesiniYaz(const QVariantList &liste);

    KwDialogs m_dialogs;
    // Only the answer of the latest search is shown.
    quint64 m_aramaNo = 0;
};
