#import "main_window.h"

@implementation MainWindow

- (instancetype)initWithContentRect:(NSRect)contentRect
                          styleMask:(NSWindowStyleMask)style
                            backing:(NSBackingStoreType)backingStoreType
                              defer:(BOOL)flag {
    return [super initWithContentRect:contentRect styleMask:style backing:backingStoreType defer:flag];
}

- (void)installContentViewController:(NSViewController*)controller {
    // Installing a controller resizes the window to the controller's view; put the frame back.
    const NSRect frame = self.frame;
    self.contentViewController = controller;
    [self setFrame:frame display:YES];
}

@end
