# 100 sliders, 10,000 nodes that copy their slider's value into their scale every frame, and
# 1,000 routines that wait 0.05 s in a loop. Run with --fixed-fps 120, so every frame advances
# the clock by 1/120 s as the headless simulator's do. Prints the mean cost of a frame.
extends Node

const WARM_FRAMES = 120
const MEASURED_FRAMES = 1200
var frame = 0
var started = 0

func _ready():
	var bar_script = load("res://bar.gd")
	for g in range(100):
		var group = Node2D.new()
		add_child(group)
		var slider = HSlider.new()
		slider.max_value = 1.0
		slider.step = 0.0
		slider.value = 0.5
		group.add_child(slider)
		for i in range(100):
			var bar = Node2D.new()
			bar.set_script(bar_script)
			bar.slider = slider
			group.add_child(bar)
			if i % 10 == 0:
				pulse()

func pulse():
	while true:
		yield(get_tree().create_timer(0.05), "timeout")

func _process(_delta):
	frame += 1
	if frame == WARM_FRAMES:
		started = OS.get_ticks_usec()
	elif frame == WARM_FRAMES + MEASURED_FRAMES:
		var per_frame = float(OS.get_ticks_usec() - started) / MEASURED_FRAMES
		print("frame_us %.1f" % per_frame)
		get_tree().quit()
