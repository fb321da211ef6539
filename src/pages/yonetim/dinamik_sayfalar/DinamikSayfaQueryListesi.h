#pragma once

#include "DinamikSayfaBack.h"
#include "YonetimListeDurumu.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The stored queries of one dynamic page, edited in place, without widgets.
class DinamikSayfaQueryListesiState : public YonetimListeDurumu
{
    Q_OBJECT
public:
    explicit DinamikSayfaQueryListesiState(QVariantMap sayfa, QObject *parent = nullptr);

    QString baslik() const;
    qint64 sayfaId() const;

    QCoro::Task<void> dinamikSayfaQueryListesiGetir();
    // A kind or SQL text changed in a row goes with that row's next save.
    void turSec(int sira, const QVariant &tur);
    void sorguDegisti(int sira, const QString &sorgu);
    // "btnDuzenle" saves the row, "btnSil" deletes it without a question; after a refused
    // answer the list is not fetched, so what was typed stays.
    QCoro::Task<void> dinamikSayfaQueryClick(int sira, QString buttonID);

    QList<QVariantMap> sorgular;
    // A row holds a kind or SQL text that differs from the last fetch.
    bool kaydedilmemisVar() const;

private:
    QVariantMap m_sayfa;
    QList<QVariantMap> m_okunan;
    DinamikSayfaBack m_back;
};

class DinamikSayfaQueryListesi : public QWidget
{
    Q_OBJECT
public:
    explicit DinamikSayfaQueryListesi(QVariantMap sayfa, QWidget *parent = nullptr);

    DinamikSayfaQueryListesiState *durum() const { return m_durum; }
    QCoro::Task<void> dinamikSayfaQueryEkle();

private:
    void ciz();

    DinamikSayfaQueryListesiState *m_durum;
    QVBoxLayout *m_liste;
    QSet<qint64> m_acik; // expanded rows, by query ID
};
