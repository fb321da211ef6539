#pragma once

#include "BllCariKart.h"
#include "BllResim.h"
#include "KavHttp.h"
#include "KwDialogs.h"
#include "KwKaydetEylemi.h"
#include "MusteriDetayBack.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QGridLayout;
class QTabWidget;
class QVBoxLayout;

// One customer in five tabs: information, visits, pictures, risk and location. The row it
// is opened with is never changed; the page returns nothing.
class MusteriDetayPage : public QWidget
{
    Q_OBJECT
public:
    MusteriDetayPage(QVariantMap cari, int tab = 0, QWidget *parent = nullptr);

    QCoro::Task<void> cariResimGetir();
    QCoro::Task<void> odemePlanBilgisiAyarla();
    QCoro::Task<void> resimEkleGuncelle();
    QCoro::Task<void> kameraIleEkle();
    QCoro::Task<void> resimSil(QString ad);
    QCoro::Task<void> varsayilanResimYap(QString ad);
    QCoro::Task<void> telefonAra(QString numara);
    QCoro::Task<void> duzenle();
    QCoro::Task<void> sevkAdresleriAc();
    QCoro::Task<void> ziyaretEkle();
    QCoro::Task<void> filtreAc();
    void bilgiTiklandi(int sira);

    // The camera: the paths of the pictures taken, empty when none. The camera page by default.
    std::function<QCoro::Task<QStringList>(QWidget *baglam)> kameraAc;

    // The arguments of the visit list's last request.
    const QVariantMap &ziyaretIstegi() const { return m_ziyaretIstegi; }
    const QStringList &resimAdlari() const { return m_resimAdlari; }
    const QVariantMap &odemePlani() const { return m_odemePlani; }
    QTabWidget *sekmeler() const { return m_sekmeler; }

private:
    QWidget *bilgiSekmesi();
    QWidget *ziyaretSekmesi();
    QWidget *resimSekmesi();
    QWidget *konumSekmesi();
    void bilgileriCiz();
    void ziyaretleriCiz();
    void resimleriCiz();
    qint64 ref() const;

    QVariantMap m_cari;
    std::shared_ptr<BllResim> m_resim = std::make_shared<BllResim>();
    std::shared_ptr<KavHttp> m_http = std::make_shared<KavHttp>();
    std::shared_ptr<MusteriDetayBack> m_detayBack = std::make_shared<MusteriDetayBack>();
    KwDialogs m_dialogs;
    QString m_ziyaretArama;
    QStringList m_resimAdlari;
    QVariantMap m_odemePlani;
    QVariantMap m_ziyaretFiltresi;
    QVariantMap m_ziyaretIstegi;
    QList<double> m_koordinatlar;
    QTabWidget *m_sekmeler;
    QVBoxLayout *m_bilgiKolonu = nullptr;
    QVBoxLayout *m_ziyaretKolonu = nullptr;
    QWidget *m_ziyaretIcerik = nullptr;
    QGridLayout *m_resimIzgara = nullptr;
    // Adding, deleting and marking a picture: one at a time, a second press does nothing.
    KwKaydetEylemi *m_resimEylemi = new KwKaydetEylemi(this);
    QWidget *m_riskSekmesi = nullptr;
};
