#pragma once

#include "TupKimlikKartiBack.h"
#include "TupYasamDongusuRaporlarBack.h"

#include <QDate>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QTabWidget;
class QVBoxLayout;

// One cylinder card: its own data, its movements as the service reports them, and its
// deletion.
class TupKimlikKartiDetayPage : public QWidget
{
    Q_OBJECT
public:
    TupKimlikKartiDetayPage(QVariantMap kart, int ilkSekme = 0, QWidget *parent = nullptr);

    struct Bilgi
    {
        QString etiket;
        QString deger;
    };
    // The tiles of the general tab in order; a group of three is one entry of three.
    static QList<QList<Bilgi>> genelBilgiler(const QVariantMap &kart, const QDate &bugun);

    const QVariantMap &kart() const { return m_kart; }
    const QVariantList &gruplar() const { return m_gruplar; }
    bool seriBazli() const { return m_seriBazli; }
    QTabWidget *sekmeler() const { return m_sekmeler; }

    QCoro::Task<void> hareketleriGetir();
    void seriBazliDegistir(bool seri);
    QCoro::Task<void> hareketeDokunuldu(QVariantMap satir);
    QCoro::Task<void> tupSilMetod();
    QCoro::Task<void> duzenle();

private:
    void genelCiz();
    void hareketlerCiz();

    QVariantMap m_kart;
    bool m_seriBazli = true;
    QVariantList m_gruplar;
    bool m_yuklemeHatasi = false;
    int m_sorguNo = 0;
    QTabWidget *m_sekmeler = nullptr;
    QVBoxLayout *m_genel = nullptr;
    QVBoxLayout *m_hareketler = nullptr;
};

// The filling batch and the gas analysis of one filling movement.
class TkkDolumIzlenebilirlikPage : public QWidget
{
    Q_OBJECT
public:
    explicit TkkDolumIzlenebilirlikPage(QVariantMap hareket, QWidget *parent = nullptr);

    const QVariantMap &analiz() const { return m_analiz; }
    QCoro::Task<void> getir();

private:
    void ciz();

    QVariantMap m_hareket;
    QVariantMap m_analiz;
    QVBoxLayout *m_liste = nullptr;
};
