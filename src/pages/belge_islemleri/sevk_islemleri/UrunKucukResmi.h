#pragma once

#include <QVariant>

class QWidget;

// An item's picture beside a source line; a tap shows the item's pictures on the service.
namespace UrunKucukResmi {

QWidget *olustur(QWidget *sayfa, const QVariant &urunRef, int boyut);

} // namespace UrunKucukResmi
