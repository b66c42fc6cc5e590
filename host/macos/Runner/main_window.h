#pragma once

#import <Cocoa/Cocoa.h>

// The bundle's main window. Qt puts its view into it as the content view controller; the window
// keeps the frame it was laid out with instead of taking the controller's preferred size.
@interface MainWindow : NSWindow
- (void)installContentViewController:(NSViewController*)controller;
@end
