/*
 * Forwards a tap to Rate, then to the prompt's static Close.
 */
#include "services/ReviewWindow.h"

#include "services/ReviewClickWindow.h"
#include "services/Zev_AdManager2.h"

void ReviewWindow::Click() {
  Zev_AdManager2::Rate(engine());
  ReviewClickWindow::Close();
}
